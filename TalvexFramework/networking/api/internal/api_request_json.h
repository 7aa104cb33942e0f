// The typed request: the pipeline's reply body decoded into T (internal; .cpp files only).
//
//   request<TokenResponseModel>(*apiManager, SplashRequest::generateOnboardingToken(model), "")
//       .sink(...);
//
// A body that does not decode ends the publisher with a DecodingError, which is not a TalvexError.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_API_REQUEST_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_API_API_REQUEST_JSON_H_

#include <string>
#include <string_view>

#include "TalvexFramework/networking/api/api_manager_protocol.h"
#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"

namespace talvex {

// The decode step of one reply body: the value, or a thrown ErrorPtr (for tryMap).
template <typename T>
T decodeReplyOrThrow(const platform::foundation::Data& body) {
  auto decoded = decodeReply<T>(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  if (!decoded) throw decoded.error();
  return std::move(*decoded);
}

template <typename T>
platform::reactive::AnyPublisher<T> request(APIManagerProtocol& manager, const RequestProtocol& description,
                                            const std::string& token) {
  return manager.requestData(description, token).tryMap(&decodeReplyOrThrow<T>);
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_API_REQUEST_JSON_H_
