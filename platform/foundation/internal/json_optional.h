// The JSON mapping of std::optional, shared by every record mapping of the tree.
//
// Decoding: an absent or null value is nullopt (use talvex json helpers' optional
// readers for members). Encoding: nullopt writes null; record encoders leave absent
// optionals out of their object instead of writing null (see json_helpers.h).
// Include only from .cpp files or internal *_json.h headers: public headers carry no JSON.
#ifndef PLATFORM_FOUNDATION_INTERNAL_JSON_OPTIONAL_H_
#define PLATFORM_FOUNDATION_INTERNAL_JSON_OPTIONAL_H_

#include <optional>

#include <nlohmann/json.hpp>

NLOHMANN_JSON_NAMESPACE_BEGIN
template <typename T>
struct adl_serializer<std::optional<T>> {
  template <typename Json>
  static void to_json(Json& j, const std::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  template <typename Json>
  static void from_json(const Json& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      value = j.template get<T>();
    }
  }
};
NLOHMANN_JSON_NAMESPACE_END

#endif  // PLATFORM_FOUNDATION_INTERNAL_JSON_OPTIONAL_H_
