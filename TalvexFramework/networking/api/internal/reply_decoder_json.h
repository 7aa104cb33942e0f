// decodeReply<T>: the pipeline's decode step for one reply type (internal; .cpp files only).
// The body is parsed as JSON and read through T's ADL from_json; any failure becomes a
// DecodingError carrying the decoder's account. Lists, Booleans and texts decode as nlohmann
// reads them.
//
// Pure: safe from any thread, and callable directly on arbitrary bytes.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/errors/decoding_error.h"
#include "platform/foundation/internal/json_optional.h"
#include "platform/foundation/result.h"

namespace talvex {

template <typename T>
platform::Result<T> decodeReply(std::string_view body) {
  try {
    return nlohmann::json::parse(body).template get<T>();
  } catch (const nlohmann::json::exception& error) {
    return platform::Unexpected{std::make_shared<const DecodingError>(error.what())};
  }
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_
