/*
 * Encodes the update and forget step enums as their raw integers and decodes them back through
 * decodeRawValue. decodeRawValue also receives each type's name as a label.
 */
#include "TalvexFramework/core/config/internal/talvex_types_json.h"

#include "TalvexFramework/core/json/internal/raw_value_json.h"

namespace talvex {

void to_json(nlohmann::json& j, TalvexUpdateTypes type) { j = rawValue(type); }
void from_json(const nlohmann::json& j, TalvexUpdateTypes& type) {
  type = json::decodeRawValue<TalvexUpdateTypes>(j, "TalvexUpdateTypes");
}

void to_json(nlohmann::json& j, TalvexForgetTypes type) { j = rawValue(type); }
void from_json(const nlohmann::json& j, TalvexForgetTypes& type) {
  type = json::decodeRawValue<TalvexForgetTypes>(j, "TalvexForgetTypes");
}

}  // namespace talvex
