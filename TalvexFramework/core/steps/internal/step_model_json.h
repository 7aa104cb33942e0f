// JSON mappings of the step configuration records (internal; .cpp files only).
//
// StepType is its raw value as a number; decoding a number without a case throws.
// OrganizationRegStepSetting needs both keys with values of their types. StepModel never
// fails: a field whose value does not decode is left absent. GetCurrentStepResponseModel
// fails only when it is not an object or its "status" is present and not an integer.
// Encoders write present fields only. Failures throw nlohmann::json::exception.
#ifndef TALVEXFRAMEWORK_CORE_STEPS_INTERNAL_STEP_MODEL_JSON_H_
#define TALVEXFRAMEWORK_CORE_STEPS_INTERNAL_STEP_MODEL_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/core/steps/step_type.h"
#include "platform/foundation/internal/json_optional.h"

namespace talvex {

void to_json(nlohmann::json& j, StepType type);
void from_json(const nlohmann::json& j, StepType& type);

void to_json(nlohmann::json& j, const OrganizationRegStepSetting& setting);
void from_json(const nlohmann::json& j, OrganizationRegStepSetting& setting);

void to_json(nlohmann::json& j, const StepModel& step);
void from_json(const nlohmann::json& j, StepModel& step);

void to_json(nlohmann::json& j, const GetCurrentStepResponseModel& response);
void from_json(const nlohmann::json& j, GetCurrentStepResponseModel& response);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STEPS_INTERNAL_STEP_MODEL_JSON_H_
