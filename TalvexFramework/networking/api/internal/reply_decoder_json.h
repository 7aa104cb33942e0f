// decodeReply<T>: the pipeline's decode step for one reply type (internal; .cpp files only).
// The body is parsed as JSON and read through T's ADL from_json; any failure becomes a
// DecodingError carrying the decoder's account. Lists, Booleans and texts decode as nlohmann
// reads them, but no list of a reply may hold more than kMaximumReplyListLength entries: the
// parse stops at the first longer one, so a hostile reply cannot grow into millions of records.
//
// Pure: safe from any thread, and callable directly on arbitrary bytes.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/errors/decoding_error.h"
#include "platform/foundation/internal/json_optional.h"
#include "platform/foundation/result.h"

namespace talvex {

// Far above any real list of the gateway (a step list holds a few dozen steps).
inline constexpr std::size_t kMaximumReplyListLength = 1000;

namespace internal {

struct ListTooLong {};

// Parses `body`, throwing ListTooLong at the first array with more than `limit` entries.
inline nlohmann::json parseWithListLimit(std::string_view body, std::size_t limit) {
  struct Container {
    bool isArray;
    std::size_t entries;
  };
  std::vector<Container> open;
  auto entry = [&open, limit] {
    if (open.empty() || !open.back().isArray) return;
    if (++open.back().entries > limit) throw ListTooLong{};
  };
  using Event = nlohmann::json::parse_event_t;
  return nlohmann::json::parse(body, [&](int, Event event, nlohmann::json&) {
    switch (event) {
      case Event::array_start:
      case Event::object_start:
        entry();
        open.push_back({event == Event::array_start, 0});
        break;
      case Event::array_end:
      case Event::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case Event::value:
        entry();
        break;
      case Event::key:
        break;
    }
    return true;
  });
}

}  // namespace internal

template <typename T>
platform::Result<T> decodeReply(std::string_view body) {
  try {
    return internal::parseWithListLimit(body, kMaximumReplyListLength).template get<T>();
  } catch (const nlohmann::json::exception& error) {
    return platform::Unexpected{std::make_shared<const DecodingError>(error.what())};
  } catch (const internal::ListTooLong&) {
    return platform::Unexpected{std::make_shared<const DecodingError>(
        "a list of the reply holds more than " + std::to_string(kMaximumReplyListLength) + " entries")};
  }
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_INTERNAL_REPLY_DECODER_JSON_H_
