// JSON mapping of the level-of-trust step (internal; .cpp files only). Decoding never fails: an
// element that is not an object, or whose "authenticationStepId" is missing, null or not an
// integral number, gives a step without id and kind.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_INTERNAL_AUTHENTICATION_STEP_MODEL_JSON_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_INTERNAL_AUTHENTICATION_STEP_MODEL_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/flows/authentication_forget/authentication_step_model.h"

namespace talvex {

void from_json(const nlohmann::json& j, AuthenticationStepModel& step);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_INTERNAL_AUTHENTICATION_STEP_MODEL_JSON_H_
