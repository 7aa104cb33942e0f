// decodeReply<T>: the pipeline's decode step for one reply type (internal; .cpp files only).
// The body is parsed as JSON and read through T's ADL from_json; any failure becomes a
// DecodingError carrying the decoder's account. Lists, Booleans and texts decode as nlohmann
// reads them, but no list of a reply may hold more than kMaximumReplyListLength entries, no reply
// more than kMaximumReplyValues values and members, and no reply may nest arrays and objects
// deeper than kMaxJsonNesting levels: the parse stops at the first longer list, the first value
// past the budget or the first deeper level, so a hostile reply cannot grow into millions of
// records.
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
// Values and members of one reply. The widest record the gateway sends, the customer record read
// from an identity document, has 31 members (63 values and members with its object): a list of
// kMaximumReplyListLength of them holds 63,001, and the budget leaves eight times that. A parsed
// value or member takes at most about a hundred bytes besides its text, so a reply at the budget
// parses into about 50 MB at most.
inline constexpr std::size_t kMaximumReplyValues = 500'000;
// Values and members of an error body, which carries only an error list and a message: room for a
// full error list and a few more members.
inline constexpr std::size_t kMaximumErrorBodyValues = 2'000;

namespace internal {

// `body` parsed within the bounds of a reply.
inline nlohmann::json parseReplyJson(std::string_view body) {
  return platform::foundation::parseBoundedJson(
      body, {.maxListLength = kMaximumReplyListLength, .maxValues = kMaximumReplyValues});
}

// `body` parsed within the bounds of an error body: a reply's, with the error body's budget.
inline nlohmann::json parseErrorBodyJson(std::string_view body) {
  return platform::foundation::parseBoundedJson(
      body, {.maxListLength = kMaximumReplyListLength, .maxValues = kMaximumErrorBodyValues});
}

}  // namespace internal

template <typename T>
platform::Result<T> decodeReply(std::string_view body) {
  try {
    return internal::parseReplyJson(body).template get<T>();
  } catch (const platform::foundation::JsonLimitExceeded& error) {
    using Bound = platform::foundation::JsonLimitExceeded::Bound;
    std::string reason;
    switch (error.bound()) {
      case Bound::listLength:
        reason = "a list of the reply holds more than " + std::to_string(kMaximumReplyListLength) + " entries";
        break;
      case Bound::values:
        reason = "the reply holds more than " + std::to_string(kMaximumReplyValues) + " values and members";
        break;
      case Bound::nesting:
        reason = "the reply nests arrays and objects deeper than " +
                 std::to_string(platform::foundation::kMaxJsonNesting) + " levels";
        break;
    }
    return platform::Unexpected{std::make_shared<const DecodingError>(std::move(reason))};
  } catch (const nlohmann::json::exception& error) {
    return platform::Unexpected{std::make_shared<const DecodingError>(error.what())};
  }
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_
