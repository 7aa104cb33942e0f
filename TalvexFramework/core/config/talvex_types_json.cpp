#include "TalvexFramework/core/config/talvex_types_json.h"

#include <string>

#include "TalvexFramework/core/json/strict_json.h"

namespace talvex {

namespace {

template <typename Enum>
Enum decodeRaw(const nlohmann::json& j, const char* name) {
  std::int64_t raw = json::readInt64(j);
  auto found = fromRawValue<Enum>(raw);
  if (!found) {
    throw nlohmann::json::type_error::create(
        302, std::string(name) + " has no case for raw value " + std::to_string(raw), &j);
  }
  return *found;
}

}  // namespace

void to_json(nlohmann::json& j, TalvexUpdateTypes type) { j = rawValue(type); }
void from_json(const nlohmann::json& j, TalvexUpdateTypes& type) {
  type = decodeRaw<TalvexUpdateTypes>(j, "TalvexUpdateTypes");
}

void to_json(nlohmann::json& j, TalvexForgetTypes type) { j = rawValue(type); }
void from_json(const nlohmann::json& j, TalvexForgetTypes& type) {
  type = decodeRaw<TalvexForgetTypes>(j, "TalvexForgetTypes");
}

}  // namespace talvex
