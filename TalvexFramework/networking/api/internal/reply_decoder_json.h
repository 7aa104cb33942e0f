// decodeReply<T>: the pipeline's decode step for one reply type (internal; .cpp files only).
// The body is parsed as JSON and read through T's ADL from_json; any failure becomes a
// DecodingError carrying the decoder's account. Lists, Booleans and texts decode as nlohmann
// reads them, but no list of a reply may hold more than kMaximumReplyListLength entries and no
// reply may nest arrays and objects deeper than kMaxJsonNesting levels: the parse stops at the
// first longer list or deeper level, so a hostile reply cannot grow into millions of records.
//
// Pure: safe from any thread, and callable directly on arbitrary bytes.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/errors/decoding_error.h"
#include "platform/foundation/internal/json_nesting.h"
#include "platform/foundation/internal/json_optional.h"
#include "platform/foundation/result.h"

namespace talvex {

// Far above any real list of the gateway (a step list holds a few dozen steps).
inline constexpr std::size_t kMaximumReplyListLength = 1000;

namespace internal {

// `body` parsed within the bounds of a reply (which error bodies share).
inline nlohmann::json parseReplyJson(std::string_view body) {
  return platform::foundation::parseBoundedJson(body, {.maxListLength = kMaximumReplyListLength});
}

}  // namespace internal

template <typename T>
platform::Result<T> decodeReply(std::string_view body) {
  try {
    return internal::parseReplyJson(body).template get<T>();
  } catch (const platform::foundation::JsonLimitExceeded& error) {
    return platform::Unexpected{std::make_shared<const DecodingError>(
        error.bound() == platform::foundation::JsonLimitExceeded::Bound::listLength
            ? "a list of the reply holds more than " + std::to_string(kMaximumReplyListLength) + " entries"
            : "the reply nests arrays and objects deeper than " +
                  std::to_string(platform::foundation::kMaxJsonNesting) + " levels")};
  } catch (const nlohmann::json::exception& error) {
    return platform::Unexpected{std::make_shared<const DecodingError>(error.what())};
  }
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_
