// Parsing JSON from outside the process with a bound on how deeply arrays and objects nest.
//
// The parser itself walks any depth, but writing a value out (dump), copying it or walking it
// member by member recurses once per level, so a few hundred kilobytes of "[[[[…" would overflow
// the stack. Code that parses outside JSON and then walks or writes the whole value parses it here.
//
//   auto parsed = platform::foundation::parseJsonWithinNesting(body);
//   if (parsed.is_discarded()) { /* no JSON, or nested deeper than the bound */ }
//
// Internal: include only from .cpp files.
#ifndef PLATFORM_FOUNDATION_INTERNAL_JSON_NESTING_H_
#define PLATFORM_FOUNDATION_INTERNAL_JSON_NESTING_H_

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::foundation {

// Far above any record or document the system exchanges, far below what the stack can take.
inline constexpr std::size_t kMaxJsonNesting = 256;

// `text` parsed as JSON; a discarded value when it is no JSON or nests arrays and objects more than
// `maxNesting` levels deep.
inline nlohmann::json parseJsonWithinNesting(std::string_view text, std::size_t maxNesting = kMaxJsonNesting) {
  bool tooDeep = false;
  auto withinBound = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    // `depth` counts the arrays and objects open around the one that starts.
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        static_cast<std::size_t>(depth) >= maxNesting) {
      tooDeep = true;
    }
    return !tooDeep;
  };
  nlohmann::json parsed = nlohmann::json::parse(text, withinBound, /*allow_exceptions=*/false);
  if (tooDeep) return nlohmann::json(nlohmann::json::value_t::discarded);
  return parsed;
}

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_INTERNAL_JSON_NESTING_H_
