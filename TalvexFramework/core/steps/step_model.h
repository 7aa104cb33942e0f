// The onboarding steps that the server configures for a tenant, as the step
// configuration and current-step replies carry them. Plain values; the JSON mapping is
// in step_model_json.h.
#ifndef TALVEXFRAMEWORK_CORE_STEPS_STEP_MODEL_H_
#define TALVEXFRAMEWORK_CORE_STEPS_STEP_MODEL_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/steps/registration_step_setting_type.h"
#include "TalvexFramework/core/steps/step_type.h"

namespace talvex {

// One document setting of a step.
struct OrganizationRegStepSetting {
  std::int64_t registrationStepSettingID = 0;
  std::string registrationStepSettingName;

  friend bool operator==(const OrganizationRegStepSetting&, const OrganizationRegStepSetting&) = default;
};

// One configured step. Decoding never fails: a field whose value does not decode is
// left absent, and stepType follows registrationStepID.
struct StepModel {
  std::optional<std::int64_t> registrationStepID = std::nullopt;
  std::optional<std::string> registrationStepName = std::nullopt;
  std::optional<std::int64_t> minAccuracyThreshold = std::nullopt;
  std::optional<std::int64_t> maxAccuracyThreshold = std::nullopt;
  std::optional<std::vector<OrganizationRegStepSetting>> organizationRegStepSettings = std::nullopt;
  // Derived at decoding, never encoded.
  std::optional<StepType> stepType = std::nullopt;

  // The settings' document types in server order, skipping ids outside 4 to 8;
  // nullopt when the step carries no settings.
  std::optional<std::vector<RegistrationStepSettingType>> registrationStepSettingTypes() const;

  friend bool operator==(const StepModel&, const StepModel&) = default;
};

// The server's answer to the current-step request.
struct GetCurrentStepResponseModel {
  std::optional<StepModel> currentStep = std::nullopt;
  std::optional<StepModel> nextStep = std::nullopt;
  std::optional<std::int64_t> status = std::nullopt;

  friend bool operator==(const GetCurrentStepResponseModel&, const GetCurrentStepResponseModel&) = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STEPS_STEP_MODEL_H_
