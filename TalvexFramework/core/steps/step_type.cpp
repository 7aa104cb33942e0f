/*
 * Converts StepType to and from its server id, and gives each step its display name.
 */
#include "TalvexFramework/core/steps/step_type.h"

namespace talvex {

std::int64_t rawValue(StepType type) { return static_cast<std::int64_t>(type); }

template <>
std::optional<StepType> fromRawValue<StepType>(const std::int64_t& raw) {
  // The enum's ids fill 1 to 14 except 11, so this range check alone decides the result: 9 gives
  // amlCheck, while 11 or 15 give nullopt. An enumerator added outside that range needs this check
  // changed.
  if (raw < 1 || raw > 14 || raw == 11) return std::nullopt;
  return static_cast<StepType>(raw);
}

std::string_view description(StepType type) {
  // Each text is returned exactly as written, spelling and spacing included, and stepTypeModel
  // copies it into stringValue.
  switch (type) {
    case StepType::phoneOtp:
      return "phoneOtp";
    case StepType::personalConfirmation:
      return "Personality Confirmation";
    case StepType::smileLiveness:
      return "smileLiveness";
    case StepType::emailOtp:
      return "emailOtp";
    case StepType::saveMobileDevice:
      return "saveMobileDevice";
    case StepType::deviceLocation:
      return "deviceLocation";
    case StepType::password:
      return "Password";
    case StepType::securityQuestions:
      return "securityQuestions";
    case StepType::amlCheck:
      return "AML Checkk";
    case StepType::termsAndConditions:
      return "Terms And Conditions";
    case StepType::electronicSignature:
      return "Electrnoic Signature";
    case StepType::ntraCheck:
      return "NTRA Confirmation";
    case StepType::csoCheck:
      return "CSO Confirmation";
  }
  // Only a value outside the enumerators, which only a cast can make, reaches here, and it gets an
  // empty view.
  return {};
}

}  // namespace talvex
