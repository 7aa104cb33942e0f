// Readers for record mappings that want the wire decoder's rules rather than
// nlohmann's conversions: a number field accepts only a JSON number with an integral
// value (never a boolean or a text), and a failed read throws nlohmann's exception.
// Internal: include only from .cpp files and *_json.h headers.
#ifndef TALVEXFRAMEWORK_CORE_JSON_STRICT_JSON_H_
#define TALVEXFRAMEWORK_CORE_JSON_STRICT_JSON_H_

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace talvex::json {

// The integer in `value`; throws type_error for a non-number, a fraction or a value
// outside the signed 64-bit range.
std::int64_t readInt64(const nlohmann::json& value);

// The text in `value`; throws type_error for anything but a string.
std::string readString(const nlohmann::json& value);

// Lenient member read: nullopt when `key` is missing, null, or its value fails `read`
// with a JSON exception. `object` must be an object.
template <typename Read>
auto readLenient(const nlohmann::json& object, const char* key, Read read) -> std::optional<decltype(read(object))> {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  try {
    return read(*it);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// Optional member read: nullopt when `key` is missing or null; any other failure of
// `read` propagates.
template <typename Read>
auto readOptional(const nlohmann::json& object, const char* key, Read read) -> std::optional<decltype(read(object))> {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  return read(*it);
}

// Throws type_error unless `value` is an object; `what` names the record.
void requireObject(const nlohmann::json& value, const char* what);

}  // namespace talvex::json

#endif  // TALVEXFRAMEWORK_CORE_JSON_STRICT_JSON_H_
