// JSON mappings of the start-up reply records (internal; .cpp files only). Failures throw
// nlohmann::json::exception.
#ifndef TALVEXFRAMEWORK_NETWORKING_STARTUP_INTERNAL_SPLASH_RESPONSE_MODELS_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_STARTUP_INTERNAL_SPLASH_RESPONSE_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/startup/splash_response_models.h"
#include "platform/foundation/internal/json_optional.h"

namespace talvex {

void to_json(nlohmann::json& j, const TokenResponseModel& model);
void from_json(const nlohmann::json& j, TokenResponseModel& model);

void from_json(const nlohmann::json& j, InitializeRequestResponseModel& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_STARTUP_INTERNAL_SPLASH_RESPONSE_MODELS_JSON_H_
