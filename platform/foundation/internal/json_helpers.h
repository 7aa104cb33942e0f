// Readers and writers of wire records with the rules of the platform's JSON decoder:
//
// - keys match exactly (no case or spelling leniency);
// - types are strict: a text is never read as a number or the reverse, a Boolean is not a
//   number, an integer must be integral (3.0 is 3, 3.5 fails) and fit its C++ type;
// - a missing or null optional member is absent, and absent members are left out on encode.
//
// Failures throw nlohmann's own exceptions, which the decode boundary turns into its decoding
// error: type_error 302 for a wrong type, out_of_range 403 for a missing key and 406 for a
// number that does not fit. Messages name the key ("key 'stepType': ..."); builds with
// JSON_DIAGNOSTICS add the JSON pointer of the value, which gives the whole key path.
//
//   void from_json(const nlohmann::json& j, StepModel& s) {
//     s.stepType = wire::required<int>(j, "stepType");
//     s.title = wire::optional<std::string>(j, "title");
//   }
//
// Internal: include only from .cpp files and internal *_json.h headers.
#ifndef PLATFORM_FOUNDATION_INTERNAL_JSON_HELPERS_H_
#define PLATFORM_FOUNDATION_INTERNAL_JSON_HELPERS_H_

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::foundation::wire {
namespace internal {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename Json>
[[noreturn]] void typeMismatch(const Json& value, std::string_view key, std::string_view expected) {
  throw nlohmann::json::type_error::create(
      302, "key '" + std::string(key) + "': expected " + std::string(expected) + ", found " + value.type_name(),
      &value);
}

template <typename Json>
[[noreturn]] void doesNotFit(const Json& value, std::string_view key) {
  throw nlohmann::json::out_of_range::create(
      406, "key '" + std::string(key) + "': number " + value.dump() + " does not fit the expected integer type",
      &value);
}

template <typename T, typename Json>
T decodeInteger(const Json& value, std::string_view key) {
  if (value.is_number_unsigned()) {
    auto v = value.template get<std::uint64_t>();
    if (!std::in_range<T>(v)) doesNotFit(value, key);
    return static_cast<T>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.template get<std::int64_t>();
    if (!std::in_range<T>(v)) doesNotFit(value, key);
    return static_cast<T>(v);
  }
  if (value.is_number_float()) {
    double d = value.template get<double>();
    if (std::trunc(d) != d) typeMismatch(value, key, "an integral number");
    if constexpr (std::is_signed_v<T>) {
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) doesNotFit(value, key);
      auto v = static_cast<std::int64_t>(d);
      if (!std::in_range<T>(v)) doesNotFit(value, key);
      return static_cast<T>(v);
    } else {
      if (!(d >= 0 && d < 18446744073709551616.0)) doesNotFit(value, key);
      auto v = static_cast<std::uint64_t>(d);
      if (!std::in_range<T>(v)) doesNotFit(value, key);
      return static_cast<T>(v);
    }
  }
  typeMismatch(value, key, "number");
}

}  // namespace internal

// `value` read strictly as T. `key` names the value in error messages. Texts, Booleans,
// integers, floating-point numbers, optionals and vectors of these follow the rules above;
// any other T is read through its own from_json (which uses these readers for its members).
template <typename T, typename Json>
T decode(const Json& value, std::string_view key) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) internal::typeMismatch(value, key, "boolean");
    return value.template get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    return internal::decodeInteger<T>(value, key);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) internal::typeMismatch(value, key, "number");
    return value.template get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) internal::typeMismatch(value, key, "string");
    return value.template get<std::string>();
  } else if constexpr (internal::IsOptional<T>::value) {
    if (value.is_null()) return std::nullopt;
    return decode<typename T::value_type>(value, key);
  } else if constexpr (internal::IsVector<T>::value) {
    if (!value.is_array()) internal::typeMismatch(value, key, "array");
    T out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      out.push_back(decode<typename T::value_type>(value[i], std::string(key) + "[" + std::to_string(i) + "]"));
    }
    return out;
  } else {
    return value.template get<T>();
  }
}

// The member `key` of `object`, which must be present and not null.
template <typename T, typename Json>
T required(const Json& object, std::string_view key) {
  if (!object.is_object()) internal::typeMismatch(object, key, "an object holding it");
  auto it = object.find(key);
  if (it == object.end()) {
    throw nlohmann::json::out_of_range::create(403, "key '" + std::string(key) + "' not found", &object);
  }
  if (it->is_null()) internal::typeMismatch(*it, key, "a value");
  return decode<T>(*it, key);
}

// The member `key` of `object`, or nullopt when it is missing or null. A present value of
// the wrong type is still an error.
template <typename T, typename Json>
std::optional<T> optional(const Json& object, std::string_view key) {
  if (!object.is_object()) internal::typeMismatch(object, key, "an object holding it");
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  return decode<T>(*it, key);
}

// The member `key` of `object`, or nullopt when it is missing, null or fails to decode as T:
// the per-member leniency of records that never fail as a whole.
template <typename T, typename Json>
std::optional<T> lenient(const Json& object, std::string_view key) {
  try {
    return optional<T>(object, key);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// Writes `value` under `key` when it is present; leaves the key out otherwise.
template <typename T, typename Json>
void putIfPresent(Json& object, std::string_view key, const std::optional<T>& value) {
  if (value) object[std::string(key)] = *value;
}

}  // namespace platform::foundation::wire

#endif  // PLATFORM_FOUNDATION_INTERNAL_JSON_HELPERS_H_
