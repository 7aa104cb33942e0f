// JSON mapping of ParameterValue (internal; .cpp files only). A body map becomes one JSON object.
#ifndef TALVEXFRAMEWORK_NETWORKING_REQUEST_INTERNAL_PARAMETER_VALUE_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_REQUEST_INTERNAL_PARAMETER_VALUE_JSON_H_

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

void to_json(nlohmann::json& j, const ParameterValue& value);

// The compact JSON text of a body map; nullopt when it cannot be serialized (a text that is not
// UTF-8, a number that is not finite).
std::optional<std::string> serializeParameters(const Parameters& parameters);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_REQUEST_INTERNAL_PARAMETER_VALUE_JSON_H_
