// JSON mappings of the public enumerations that travel in request bodies
// (internal; .cpp files only): each is its integer raw value, and decoding a number
// without a case throws nlohmann::json::exception.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_INTERNAL_TALVEX_TYPES_JSON_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_INTERNAL_TALVEX_TYPES_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/core/config/talvex_update_types.h"
#include "platform/foundation/internal/json_optional.h"

namespace talvex {

void to_json(nlohmann::json& j, TalvexUpdateTypes type);
void from_json(const nlohmann::json& j, TalvexUpdateTypes& type);

void to_json(nlohmann::json& j, TalvexForgetTypes type);
void from_json(const nlohmann::json& j, TalvexForgetTypes& type);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_INTERNAL_TALVEX_TYPES_JSON_H_
