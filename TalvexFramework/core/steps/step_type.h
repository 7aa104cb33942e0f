// The kinds of onboarding step, named by their server id. Public: the host names its
// exit step with one. Encoded and decoded as the raw value (a JSON number).
#ifndef TALVEXFRAMEWORK_CORE_STEPS_STEP_TYPE_H_
#define TALVEXFRAMEWORK_CORE_STEPS_STEP_TYPE_H_

#include <cstdint>
#include <string_view>

#include "TalvexFramework/core/raw_representable.h"

namespace talvex {

// The ids run from 1 to 14; 11 names no step.
enum class StepType : std::int64_t {
  phoneOtp = 3,
  personalConfirmation = 1,
  smileLiveness = 2,
  emailOtp = 4,
  saveMobileDevice = 5,
  deviceLocation = 6,
  password = 8,
  securityQuestions = 7,
  amlCheck = 9,
  termsAndConditions = 10,
  electronicSignature = 12,
  ntraCheck = 13,
  csoCheck = 14,
};

template <>
struct RawValueOf<StepType> {
  using type = std::int64_t;
};

std::int64_t rawValue(StepType type);

// nullopt for 11 and for every value outside 1 to 14.
template <>
std::optional<StepType> fromRawValue<StepType>(const std::int64_t& raw);

// The step's display name, for example "Personality Confirmation" or "AML Checkk".
std::string_view description(StepType type);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STEPS_STEP_TYPE_H_
