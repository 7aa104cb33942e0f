/*
 * Maps server setting ids to document settings and lists a step's settings as those types.
 */
#include "TalvexFramework/core/steps/step_model.h"

namespace talvex {

std::optional<RegistrationStepSettingType> registrationStepSettingType(std::int64_t settingId) {
  if (settingId < 4 || settingId > 8) return std::nullopt;
  // The offset follows enumerator order: 4 gives nationalIdOnly, the first, and 8 gives
  // translateNationalID, the fifth. Reordering the enum changes this mapping.
  return static_cast<RegistrationStepSettingType>(settingId - 4);
}

std::optional<std::vector<RegistrationStepSettingType>> StepModel::registrationStepSettingTypes() const {
  if (!organizationRegStepSettings) return std::nullopt;
  // A present but empty list gives an empty vector, as does a list whose ids all fall outside 4 to
  // 8.
  std::vector<RegistrationStepSettingType> types;
  for (const auto& setting : *organizationRegStepSettings) {
    if (auto type = registrationStepSettingType(setting.registrationStepSettingID)) types.push_back(*type);
  }
  return types;
}

}  // namespace talvex
