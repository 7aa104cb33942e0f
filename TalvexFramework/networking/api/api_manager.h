// The framework's client of the onboarding gateway: builds each request from its description,
// shapes the body with the environment's request adapter, sends it over its URL session, unwraps
// the reply with the response adapter and applies the status rules:
//
//   outside 200-299            the error of errorForStatusCode (status_mapping.h)
//   201, 204, 200 with no body the body {"success":"true"}
//   any other 2xx              the adapted body
//
// Thread contract: see api_manager_protocol.h. The manager keeps no state per request; its only
// mutable member is the set of log sends, which is safe from any thread. A reply that arrives after
// the manager is gone fails with UnExpectedError. Build it with make(); it must be held by a
// shared_ptr.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_API_MANAGER_H_
#define TALVEXFRAMEWORK_NETWORKING_API_API_MANAGER_H_

#include <memory>
#include <string_view>

#include "TalvexFramework/networking/adapters/request_adapter.h"
#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "TalvexFramework/networking/api/api_manager_protocol.h"
#include "platform/foundation/result.h"
#include "platform/net/url_response.h"
#include "platform/net/url_session.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

class APIManager final : public APIManagerProtocol, public std::enable_shared_from_this<APIManager> {
  struct Token {};

 public:
  static std::shared_ptr<APIManager> make(std::shared_ptr<platform::net::URLSession> urlSession,
                                          std::shared_ptr<const RequestAdapter> requestAdapter,
                                          std::shared_ptr<const ResponseAdapter> responseAdapter);
  APIManager(Token, std::shared_ptr<platform::net::URLSession> urlSession,
             std::shared_ptr<const RequestAdapter> requestAdapter,
             std::shared_ptr<const ResponseAdapter> responseAdapter);

  platform::reactive::AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol& request,
                                                                           const std::string& token) override;
  platform::reactive::AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol& request,
                                                                       const std::string& token,
                                                                       const std::string& fileName) override;
  void cancelDownloads() override;

  // The reply step of a request: the body to decode, or the error of the reply (reply_step.h). Pure.
  static platform::Result<platform::foundation::Data> handleResponse(std::string_view data,
                                                                     const platform::net::URLResponse* response,
                                                                     const ResponseAdapter& responseAdapter);

  // Sends the log text of `request` to the payload log when its URL ends in
  // "GenerateOnboardingSessionToken" or "GetStepsConfiguration"; never fails.
  void logRequest(const platform::net::URLRequest& request);
  // Sends the log text of a reply whose URL ends in "GetStepsConfiguration"; never fails.
  void logResponse(const platform::net::HTTPURLResponse& response, std::string_view data);

  const std::shared_ptr<platform::net::URLSession>& urlSession() const { return urlSession_; }
  const std::shared_ptr<const RequestAdapter>& requestAdapter() const { return requestAdapter_; }
  const std::shared_ptr<const ResponseAdapter>& responseAdapter() const { return responseAdapter_; }

 private:
  void sendLog(std::string text);

  const std::shared_ptr<platform::net::URLSession> urlSession_;
  const std::shared_ptr<const RequestAdapter> requestAdapter_;
  const std::shared_ptr<const ResponseAdapter> responseAdapter_;
  // The log sends in flight; each leaves the set when it ends.
  platform::reactive::Cancellables cancellables_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_API_MANAGER_H_
