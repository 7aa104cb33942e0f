// JSON mapping of FailureResponseModel (internal; .cpp files only). Failures throw
// nlohmann::json::exception.
#ifndef TALVEXFRAMEWORK_NETWORKING_ERRORS_INTERNAL_FAILURE_RESPONSE_MODEL_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_ERRORS_INTERNAL_FAILURE_RESPONSE_MODEL_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/errors/failure_response_model.h"
#include "platform/foundation/internal/json_optional.h"

namespace talvex {

void from_json(const nlohmann::json& j, FailureResponseModel& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_ERRORS_INTERNAL_FAILURE_RESPONSE_MODEL_JSON_H_
