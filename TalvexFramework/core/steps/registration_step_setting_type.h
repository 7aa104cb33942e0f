// The document settings of a personal-confirmation step, selected by setting id:
// nationalIdOnly 4, passportOnly 5, nationalIdOrPassport 6, nationalIdAndPassport 7,
// translateNationalID 8. Other setting ids select nothing.
#ifndef TALVEXFRAMEWORK_CORE_STEPS_REGISTRATION_STEP_SETTING_TYPE_H_
#define TALVEXFRAMEWORK_CORE_STEPS_REGISTRATION_STEP_SETTING_TYPE_H_

#include <cstdint>
#include <optional>

namespace talvex {

enum class RegistrationStepSettingType {
  nationalIdOnly,
  passportOnly,
  nationalIdOrPassport,
  nationalIdAndPassport,
  translateNationalID,
};

// The setting that a server setting id selects, or nullopt outside 4 to 8.
std::optional<RegistrationStepSettingType> registrationStepSettingType(std::int64_t settingId);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STEPS_REGISTRATION_STEP_SETTING_TYPE_H_
