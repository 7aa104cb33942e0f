// JSON reading of enumerations coded as their integer raw value: a number without a
// case fails like a value of the wrong type.
// Internal: include only from .cpp files and *_json.h headers.
#ifndef TALVEXFRAMEWORK_CORE_JSON_INTERNAL_RAW_VALUE_JSON_H_
#define TALVEXFRAMEWORK_CORE_JSON_INTERNAL_RAW_VALUE_JSON_H_

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/raw_representable.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex::json {

template <typename Enum>
Enum decodeRawValue(const nlohmann::json& j, std::string_view name) {
  auto raw = platform::foundation::wire::decode<std::int64_t>(j, name);
  auto found = fromRawValue<Enum>(raw);
  if (!found) {
    throw nlohmann::json::type_error::create(
        302, std::string(name) + " has no case for raw value " + std::to_string(raw), &j);
  }
  return *found;
}

}  // namespace talvex::json

#endif  // TALVEXFRAMEWORK_CORE_JSON_INTERNAL_RAW_VALUE_JSON_H_
