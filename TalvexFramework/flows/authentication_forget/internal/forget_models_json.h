// JSON mapping of the forget flow's replies (internal; .cpp files only).
// A step element must be an object; its "updateStepId" gives a kind only when it is an integer that
// is a kind's raw value, its "lastUpdatedDate" a date only when it is a text; anything else gives
// none, without failing. The default e-mail reply needs "value" as a text.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_INTERNAL_FORGET_MODELS_JSON_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_INTERNAL_FORGET_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/flows/authentication_forget/forget_request_models.h"

namespace talvex {

void from_json(const nlohmann::json& j, ForgetStepModel& step);
void from_json(const nlohmann::json& j, GetDefaultMailResponseModel& reply);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_INTERNAL_FORGET_MODELS_JSON_H_
