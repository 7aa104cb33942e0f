// The front through which the feature repositories reach the pipeline: it fetches and stores the
// session tokens and adds the stored token to every other request and download. The registry
// holds it under "RequestManagerProtocol"; the typed request form is request<T> (api/internal/api_request_json.h).
//
// Thread contract: every operation may be called on any thread; outcomes arrive as the API
// manager delivers them (the URL session's queue), where token answers are stored.
#ifndef TALVEXFRAMEWORK_NETWORKING_TOKEN_REQUEST_MANAGER_H_
#define TALVEXFRAMEWORK_NETWORKING_TOKEN_REQUEST_MANAGER_H_

#include <filesystem>
#include <memory>
#include <string>

#include "TalvexFramework/networking/api/api_manager_protocol.h"
#include "TalvexFramework/networking/startup/splash_response_models.h"
#include "TalvexFramework/networking/token/access_token_manager.h"

namespace talvex {

class RequestManagerProtocol {
 public:
  virtual ~RequestManagerProtocol() = default;

  virtual std::shared_ptr<APIManagerProtocol> apiManager() const = 0;
  virtual std::shared_ptr<AccessTokenManagerProtocol> accessTokenManager() const = 0;

  // Sends a session-token call with an empty token and stores the answer's token as the session
  // token. An answer without a token (absent or empty) fails with UnExpectedError and stores
  // nothing; other failures pass through and store nothing.
  virtual platform::reactive::AnyPublisher<TokenResponseModel> generateToken(const RequestProtocol& request) = 0;
  // Sends the forget flow's step-token call with the session token and stores the answer's token
  // as the forget-step token, under the same rules.
  virtual platform::reactive::AnyPublisher<TokenResponseModel> generateForgetToken(const RequestProtocol& request) = 0;
  // The pipeline's reply body for `request` sent with the session token.
  virtual platform::reactive::AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol& request) = 0;
  // The same with the forget flow's token (which is the session token).
  virtual platform::reactive::AnyPublisher<platform::foundation::Data> requestDataForForgetFlow(
      const RequestProtocol& request) = 0;
  // A download sent with the session token.
  virtual platform::reactive::AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol& request,
                                                                               const std::string& fileName) = 0;
};

class RequestManager final : public RequestManagerProtocol {
 public:
  RequestManager(std::shared_ptr<APIManagerProtocol> apiManager,
                 std::shared_ptr<AccessTokenManagerProtocol> accessTokenManager)
      : apiManager_(std::move(apiManager)), accessTokenManager_(std::move(accessTokenManager)) {}

  std::shared_ptr<APIManagerProtocol> apiManager() const override { return apiManager_; }
  std::shared_ptr<AccessTokenManagerProtocol> accessTokenManager() const override { return accessTokenManager_; }

  platform::reactive::AnyPublisher<TokenResponseModel> generateToken(const RequestProtocol& request) override;
  platform::reactive::AnyPublisher<TokenResponseModel> generateForgetToken(const RequestProtocol& request) override;
  platform::reactive::AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol& request) override;
  platform::reactive::AnyPublisher<platform::foundation::Data> requestDataForForgetFlow(
      const RequestProtocol& request) override;
  platform::reactive::AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol& request,
                                                                       const std::string& fileName) override;

 private:
  const std::shared_ptr<APIManagerProtocol> apiManager_;
  const std::shared_ptr<AccessTokenManagerProtocol> accessTokenManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_TOKEN_REQUEST_MANAGER_H_
