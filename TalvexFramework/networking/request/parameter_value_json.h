// JSON mapping of ParameterValue (internal; .cpp files only). A body map becomes one JSON object.
#ifndef TALVEXFRAMEWORK_NETWORKING_REQUEST_PARAMETER_VALUE_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_REQUEST_PARAMETER_VALUE_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

void to_json(nlohmann::json& j, const ParameterValue& value);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_REQUEST_PARAMETER_VALUE_JSON_H_
