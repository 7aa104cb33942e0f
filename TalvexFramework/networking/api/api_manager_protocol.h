// The request pipeline's interface, under which the registry holds it ("APIManagerProtocol").
//
// requestData sends a description and delivers the reply body that is to be decoded, after the
// status rules; the typed form request<T>(manager, description, token) in api_request_json.h adds
// the decode step. downloadFile stores a document in the documents directory.
//
// Thread contract: every operation may be called on any thread. The publishers are cold: each
// subscription sends one request, and cancelling it cancels the transfer. Outcomes arrive on the
// URL session's delegate queue, except failures found before sending (no URL, no body), which are
// delivered synchronously while the subscription is made.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_API_MANAGER_PROTOCOL_H_
#define TALVEXFRAMEWORK_NETWORKING_API_API_MANAGER_PROTOCOL_H_

#include <filesystem>
#include <string>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "platform/foundation/data.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class APIManagerProtocol {
 public:
  virtual ~APIManagerProtocol() = default;

  // One reply body for `request` sent with `token` in its "Authorization" header, or one error.
  virtual platform::reactive::AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol& request,
                                                                                   const std::string& token) = 0;

  // The location of "<fileName>.pdf" in the documents directory, holding the downloaded file, or
  // one error. `fileName` must be a plain file name.
  virtual platform::reactive::AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol& request,
                                                                               const std::string& token,
                                                                               const std::string& fileName) = 0;

  // The framework is closing: stops the downloads in flight and refuses later ones. Each fails
  // with the connection error and leaves no file behind, its partial body included; a download
  // whose reply is in already ends as it would have. Returns once that is done (within a few
  // seconds at the most), so that nothing is left when the close returns. Other requests go on.
  virtual void cancelDownloads() {}
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_API_MANAGER_PROTOCOL_H_
