// The one typed request of the framework: the pipeline's reply body decoded into T (internal;
// .cpp files only). It takes either front of the pipeline, with the arguments its requestData
// takes:
//
//   request<TokenResponseModel>(*apiManager, SplashRequest::generateOnboardingToken(model), "")
//   request<std::vector<CountryModel>>(*requestManager, MobileVerficiationRequest::getCountries())
//   requestForForgetFlow<EmptyResponseModel>(*requestManager, description)
//
// A body that does not decode ends the publisher with a DecodingError, which is not a TalvexError.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_API_REQUEST_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_API_REQUEST_JSON_H_

#include <string_view>

#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/networking/request/request_protocol.h"
#include "platform/foundation/data.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

// The decode step of one reply body: the value, or a thrown ErrorPtr (for tryMap).
template <typename T>
T decodeReplyOrThrow(const platform::foundation::Data& body) {
  auto decoded = decodeReply<T>(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  if (!decoded) throw decoded.error();
  return std::move(*decoded);
}

// The reply bodies of `bodies` decoded into T.
template <typename T>
platform::reactive::AnyPublisher<T> decoded(platform::reactive::AnyPublisher<platform::foundation::Data> bodies) {
  return bodies.tryMap(&decodeReplyOrThrow<T>);
}

// `front` is an APIManagerProtocol (with the token as the last argument) or a
// RequestManagerProtocol (which adds the stored token).
template <typename T, typename Front, typename... Token>
platform::reactive::AnyPublisher<T> request(Front& front, const RequestProtocol& description, const Token&... token) {
  return decoded<T>(front.requestData(description, token...));
}

// The same with the forget flow's token, through a RequestManagerProtocol.
template <typename T, typename Front>
platform::reactive::AnyPublisher<T> requestForForgetFlow(Front& front, const RequestProtocol& description) {
  return decoded<T>(front.requestDataForForgetFlow(description));
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_API_REQUEST_JSON_H_
