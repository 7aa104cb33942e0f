#include "TalvexFramework/core/steps/step_model_json.h"

#include "TalvexFramework/core/json/strict_json.h"

namespace talvex {

namespace {

template <typename T>
void putIfPresent(nlohmann::json& j, const char* key, const std::optional<T>& value) {
  if (value) j[key] = *value;
}

}  // namespace

void to_json(nlohmann::json& j, StepType type) { j = rawValue(type); }

void from_json(const nlohmann::json& j, StepType& type) {
  std::int64_t raw = json::readInt64(j);
  auto found = fromRawValue<StepType>(raw);
  if (!found) {
    throw nlohmann::json::type_error::create(302, "StepType has no case for raw value " + std::to_string(raw), &j);
  }
  type = *found;
}

void to_json(nlohmann::json& j, const OrganizationRegStepSetting& setting) {
  j = nlohmann::json{{"registrationStepSettingId", setting.registrationStepSettingID},
                     {"registrationStepSettingName", setting.registrationStepSettingName}};
}

void from_json(const nlohmann::json& j, OrganizationRegStepSetting& setting) {
  json::requireObject(j, "OrganizationRegStepSetting");
  setting.registrationStepSettingID = json::readInt64(j.at("registrationStepSettingId"));
  setting.registrationStepSettingName = json::readString(j.at("registrationStepSettingName"));
}

void to_json(nlohmann::json& j, const StepModel& step) {
  j = nlohmann::json::object();
  putIfPresent(j, "registrationStepId", step.registrationStepID);
  putIfPresent(j, "registrationStepName", step.registrationStepName);
  putIfPresent(j, "minAccuracyThreshold", step.minAccuracyThreshold);
  putIfPresent(j, "maxAccuracyThreshold", step.maxAccuracyThreshold);
  putIfPresent(j, "organizationRegStepSettings", step.organizationRegStepSettings);
}

void from_json(const nlohmann::json& j, StepModel& step) {
  step = StepModel{};
  if (!j.is_object()) return;
  step.registrationStepID = json::readLenient(j, "registrationStepId", json::readInt64);
  step.registrationStepName = json::readLenient(j, "registrationStepName", json::readString);
  step.minAccuracyThreshold = json::readLenient(j, "minAccuracyThreshold", json::readInt64);
  step.maxAccuracyThreshold = json::readLenient(j, "maxAccuracyThreshold", json::readInt64);
  step.organizationRegStepSettings = json::readLenient(j, "organizationRegStepSettings", [](const nlohmann::json& v) {
    return v.get<std::vector<OrganizationRegStepSetting>>();
  });
  if (step.registrationStepID) step.stepType = fromRawValue<StepType>(*step.registrationStepID);
}

void to_json(nlohmann::json& j, const GetCurrentStepResponseModel& response) {
  j = nlohmann::json::object();
  putIfPresent(j, "currentStepSettings", response.currentStep);
  putIfPresent(j, "nextStepSettings", response.nextStep);
  putIfPresent(j, "status", response.status);
}

void from_json(const nlohmann::json& j, GetCurrentStepResponseModel& response) {
  json::requireObject(j, "GetCurrentStepResponseModel");
  auto readStep = [](const nlohmann::json& v) { return v.get<StepModel>(); };
  response.currentStep = json::readOptional(j, "currentStepSettings", readStep);
  response.nextStep = json::readOptional(j, "nextStepSettings", readStep);
  response.status = json::readOptional(j, "status", json::readInt64);
}

}  // namespace talvex
