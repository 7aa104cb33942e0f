// JSON mapping of the update flow's reply records (internal; .cpp files only). An item id or a
// verification method outside its numbers, a fraction or a missing key throws, so the whole reply
// does not decode.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_INTERNAL_UPDATE_MODELS_JSON_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_INTERNAL_UPDATE_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/flows/update/hub/update_request_models.h"
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"

namespace talvex {

void to_json(nlohmann::json& j, const UpdateStepModel& step);
void from_json(const nlohmann::json& j, UpdateStepModel& step);
void from_json(const nlohmann::json& j, UpdateAuthenticationTypeResponseModel& reply);
void from_json(const nlohmann::json& j, SendUpdateAuthenticationEmailOtpResponseModel& reply);
void from_json(const nlohmann::json& j, SendUpdateAuthenticationPhoneOtpResponseModel& reply);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_INTERNAL_UPDATE_MODELS_JSON_H_
