// The typed requests of the request manager (internal; .cpp files only):
//
//   request<std::vector<CountryModel>>(*requestManager, MobileVerficiationRequest::getCountries())
#ifndef TALVEXFRAMEWORK_NETWORKING_TOKEN_REQUEST_MANAGER_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_TOKEN_REQUEST_MANAGER_JSON_H_

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

// Chains the manager's raw body publisher with decodeReplyOrThrow<T>, so a body that fails to
// decode becomes a failure instead of a T.
template <typename T>
platform::reactive::AnyPublisher<T> request(RequestManagerProtocol& manager, const RequestProtocol& description) {
  return manager.requestData(description).tryMap(&decodeReplyOrThrow<T>);
}

template <typename T>
platform::reactive::AnyPublisher<T> requestForForgetFlow(RequestManagerProtocol& manager,
                                                         const RequestProtocol& description) {
  // The same decoding, but the body is fetched through requestDataForForgetFlow, so the forget
  // flow's token is attached.
  return manager.requestDataForForgetFlow(description).tryMap(&decodeReplyOrThrow<T>);
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_TOKEN_REQUEST_MANAGER_JSON_H_
