/*
 * Encodes and decodes the step records with the wire helpers. Settings are read strictly with
 * required keys, StepModel leniently field by field, and the current-step reply with optional
 * keys. Server keys end in "Id" where the fields end in "ID", and the reply names its steps
 * "currentStepSettings" and "nextStepSettings".
 */
#include "TalvexFramework/core/steps/internal/step_model_json.h"

#include "TalvexFramework/core/json/internal/raw_value_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

namespace wire = platform::foundation::wire;

// Written as the bare id: password, for example, becomes 8.
void to_json(nlohmann::json& j, StepType type) { j = rawValue(type); }

void from_json(const nlohmann::json& j, StepType& type) { type = json::decodeRawValue<StepType>(j, "StepType"); }

void to_json(nlohmann::json& j, const OrganizationRegStepSetting& setting) {
  // Both keys are always written, even an id of 0 or an empty name, so from_json's required reads
  // accept the result.
  j = nlohmann::json{{"registrationStepSettingId", setting.registrationStepSettingID},
                     {"registrationStepSettingName", setting.registrationStepSettingName}};
}

void from_json(const nlohmann::json& j, OrganizationRegStepSetting& setting) {
  setting.registrationStepSettingID = wire::required<std::int64_t>(j, "registrationStepSettingId");
  setting.registrationStepSettingName = wire::required<std::string>(j, "registrationStepSettingName");
}

void to_json(nlohmann::json& j, const StepModel& step) {
  // stepType is left out, and decoding derives it again from registrationStepId.
  j = nlohmann::json::object();
  wire::putIfPresent(j, "registrationStepId", step.registrationStepID);
  wire::putIfPresent(j, "registrationStepName", step.registrationStepName);
  wire::putIfPresent(j, "minAccuracyThreshold", step.minAccuracyThreshold);
  wire::putIfPresent(j, "maxAccuracyThreshold", step.maxAccuracyThreshold);
  wire::putIfPresent(j, "organizationRegStepSettings", step.organizationRegStepSettings);
}

void from_json(const nlohmann::json& j, StepModel& step) {
  // Resetting first stops a reused StepModel from keeping fields, stepType included, that the new
  // JSON lacks.
  step = StepModel{};
  if (!j.is_object()) return;
  step.registrationStepID = wire::lenient<std::int64_t>(j, "registrationStepId");
  step.registrationStepName = wire::lenient<std::string>(j, "registrationStepName");
  step.minAccuracyThreshold = wire::lenient<std::int64_t>(j, "minAccuracyThreshold");
  step.maxAccuracyThreshold = wire::lenient<std::int64_t>(j, "maxAccuracyThreshold");
  // The list decodes as a whole, so one setting that is missing a required key leaves the entire
  // list absent.
  step.organizationRegStepSettings =
      wire::lenient<std::vector<OrganizationRegStepSetting>>(j, "organizationRegStepSettings");
  // An id with no StepType, for example 11 or 20, keeps the id but leaves stepType absent.
  if (step.registrationStepID) step.stepType = fromRawValue<StepType>(*step.registrationStepID);
}

void to_json(nlohmann::json& j, const GetCurrentStepResponseModel& response) {
  j = nlohmann::json::object();
  wire::putIfPresent(j, "currentStepSettings", response.currentStep);
  wire::putIfPresent(j, "nextStepSettings", response.nextStep);
  wire::putIfPresent(j, "status", response.status);
}

void from_json(const nlohmann::json& j, GetCurrentStepResponseModel& response) {
  // StepModel decoding never throws, so among these three keys only a non-integer "status" can
  // fail the reply.
  response.currentStep = wire::optional<StepModel>(j, "currentStepSettings");
  response.nextStep = wire::optional<StepModel>(j, "nextStepSettings");
  response.status = wire::optional<std::int64_t>(j, "status");
}

}  // namespace talvex
