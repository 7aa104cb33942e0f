/*
 * Strict JSON readers: each checks the value's exact JSON type before converting it. Every failure
 * throws nlohmann's type_error 302 with the offending value, so callers catch a single exception
 * kind.
 */
#include "TalvexFramework/core/json/strict_json.h"

#include <cmath>
#include <limits>

namespace talvex::json {

namespace {

[[noreturn]] void typeError(const nlohmann::json& value, const std::string& message) {
  throw nlohmann::json::type_error::create(302, message, &value);
}

}  // namespace

std::int64_t readInt64(const nlohmann::json& value) {
  using Limits = std::numeric_limits<std::int64_t>;
  switch (value.type()) {
    case nlohmann::json::value_t::number_integer:
      return value.get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned: {
      auto unsignedValue = value.get<std::uint64_t>();
      // An unsigned value above 2^63-1 breaks out of the switch to the range error below.
      if (unsignedValue > static_cast<std::uint64_t>(Limits::max())) break;
      return static_cast<std::int64_t>(unsignedValue);
    }
    case nlohmann::json::value_t::number_float: {
      double number = value.get<double>();
      // 2^63 itself is out of range; every double below it converts exactly.
      if (std::trunc(number) != number || number < -0x1p63 || number >= 0x1p63) break;
      return static_cast<std::int64_t>(number);
    }
    default:
      typeError(value, std::string("type must be number, but is ") + value.type_name());
  }
  // Reached only through the breaks above: a number of the right kind that is not a representable
  // 64-bit integer.
  typeError(value, "number " + value.dump() + " is not a 64-bit integer");
}

std::string readString(const nlohmann::json& value) {
  if (!value.is_string()) typeError(value, std::string("type must be string, but is ") + value.type_name());
  return value.get<std::string>();
}

void requireObject(const nlohmann::json& value, const char* what) {
  if (!value.is_object()) {
    typeError(value, std::string(what) + " must be an object, but is " + value.type_name());
  }
}

}  // namespace talvex::json
