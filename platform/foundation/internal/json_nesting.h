// The one parse for JSON from outside the process (replies, error bodies, envelopes, stored
// records, the host's files), with bounds on how deeply arrays and objects nest and, where asked,
// on how many entries a list holds and how many values and members the whole text holds.
//
// The parser walks any depth, but the parsed value does not come for free: nlohmann keeps one
// stack entry per open level while parsing, and writing a value out (dump), copying it or walking
// it member by member recurses once per level. Unbounded, 16 MB of "[[[[…" takes gigabytes, and a
// few hundred kilobytes of it overflow the stack of the code that walks it. Width costs as much:
// each parsed value takes some 16 to 100 bytes besides its text, so 14 MB of "{}" grows into
// nearly half a gigabyte, however short each list is. The parse here stops at the first array or
// object past the nesting bound, the first list entry past the list bound and the first value or
// member past the budget, with no more memory than the value read so far.
//
//   nlohmann::json reply =
//       platform::foundation::parseBoundedJson(body, {.maxListLength = 1000, .maxValues = 500'000});
//   // throws nlohmann::json::parse_error (no JSON) or JsonLimitExceeded (past a bound), both
//   // nlohmann::json::exception
//
//   auto parsed = platform::foundation::parseJsonWithinNesting(body, {.maxValues = 100'000});
//   if (parsed.is_discarded()) { /* no JSON, or past a bound */ }
//
// Internal: include only from .cpp files.
#ifndef PLATFORM_FOUNDATION_INTERNAL_JSON_NESTING_H_
#define PLATFORM_FOUNDATION_INTERNAL_JSON_NESTING_H_

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::foundation {

// Far above any record or document the system exchanges, far below what the stack can take.
inline constexpr std::size_t kMaxJsonNesting = 256;

struct JsonLimits {
  // Arrays and objects open one inside another, the outermost counted.
  std::size_t maxNesting = kMaxJsonNesting;
  // Entries of any one array.
  std::size_t maxListLength = std::numeric_limits<std::size_t>::max();
  // Values of the whole text (every array, object, text, number, Boolean and null, the outermost
  // counted) and object members (each key), together.
  std::size_t maxValues = std::numeric_limits<std::size_t>::max();
};

// The parse stopped at a bound. A nlohmann::json::exception, so the decode boundaries that turn
// those into their errors take it the same way.
class JsonLimitExceeded : public nlohmann::json::exception {
 public:
  enum class Bound { nesting, listLength, values };
  JsonLimitExceeded(Bound bound, const std::string& message) : exception(600, message.c_str()), bound_(bound) {}
  Bound bound() const { return bound_; }

 private:
  Bound bound_;
};

namespace internal {

// nlohmann's own value builder, stopped at the bounds.
template <class Json>
class BoundedJsonBuilder {
 public:
  using json = Json;
  BoundedJsonBuilder(json& result, JsonLimits limits) : dom_(result, /*allow_exceptions=*/true), limits_(limits) {}

  bool null() { return entry() && dom_.null(); }
  bool boolean(bool value) { return entry() && dom_.boolean(value); }
  bool number_integer(json::number_integer_t value) { return entry() && dom_.number_integer(value); }
  bool number_unsigned(json::number_unsigned_t value) { return entry() && dom_.number_unsigned(value); }
  bool number_float(json::number_float_t value, const json::string_t& text) {
    return entry() && dom_.number_float(value, text);
  }
  bool string(json::string_t& value) { return entry() && dom_.string(value); }
  bool binary(json::binary_t& value) { return entry() && dom_.binary(value); }
  bool start_object(std::size_t size) { return open(false) && dom_.start_object(size); }
  bool key(json::string_t& value) { return counted() && dom_.key(value); }
  bool end_object() {
    open_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return open(true) && dom_.start_array(size); }
  bool end_array() {
    open_.pop_back();
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return dom_.parse_error(position, token, error);
  }

  std::optional<JsonLimitExceeded::Bound> exceeded;

 private:
  struct Open {
    bool isArray;
    std::size_t entries;
  };
  // One more value or member within the budget.
  bool counted() {
    if (++values_ <= limits_.maxValues) return true;
    exceeded = JsonLimitExceeded::Bound::values;
    return false;
  }
  // One more value: within the budget and, in a list, within its length.
  bool entry() {
    if (!counted()) return false;
    if (open_.empty() || !open_.back().isArray) return true;
    if (++open_.back().entries <= limits_.maxListLength) return true;
    exceeded = JsonLimitExceeded::Bound::listLength;
    return false;
  }
  bool open(bool isArray) {
    if (!entry()) return false;
    if (open_.size() >= limits_.maxNesting) {
      exceeded = JsonLimitExceeded::Bound::nesting;
      return false;
    }
    open_.push_back({isArray, 0});
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  JsonLimits limits_;
  std::vector<Open> open_;
  std::size_t values_ = 0;
};

}  // namespace internal

// `text` parsed as JSON within `limits`. Throws nlohmann::json::parse_error when it is no JSON,
// and JsonLimitExceeded at the first array or object nested past the bound, the first list entry
// past the bound or the first value or member past the budget. `Json` is nlohmann::json, or
// nlohmann::ordered_json where the members' order is kept.
template <class Json = nlohmann::json>
Json parseBoundedJson(std::string_view text, JsonLimits limits = {}) {
  Json result;
  internal::BoundedJsonBuilder<Json> builder(result, limits);
  if (!Json::sax_parse(text, &builder)) {
    switch (builder.exceeded.value_or(JsonLimitExceeded::Bound::nesting)) {
      case JsonLimitExceeded::Bound::listLength:
        throw JsonLimitExceeded(JsonLimitExceeded::Bound::listLength,
                                "a list holds more than " + std::to_string(limits.maxListLength) + " entries");
      case JsonLimitExceeded::Bound::values:
        throw JsonLimitExceeded(JsonLimitExceeded::Bound::values,
                                "the text holds more than " + std::to_string(limits.maxValues) + " values and members");
      case JsonLimitExceeded::Bound::nesting:
        break;
    }
    throw JsonLimitExceeded(JsonLimitExceeded::Bound::nesting,
                            "arrays and objects nest deeper than " + std::to_string(limits.maxNesting) + " levels");
  }
  return result;
}

// `text` parsed as JSON; a discarded value when it is no JSON or passes one of `limits`.
template <class Json = nlohmann::json>
Json parseJsonWithinNesting(std::string_view text, JsonLimits limits = {}) {
  try {
    return parseBoundedJson<Json>(text, limits);
  } catch (const nlohmann::json::exception&) {
    return Json(Json::value_t::discarded);
  }
}

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_INTERNAL_JSON_NESTING_H_
