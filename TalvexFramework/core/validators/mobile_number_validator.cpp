#include "TalvexFramework/core/validators/mobile_number_validator.h"

#include "platform/foundation/regex.h"

namespace talvex {

std::string_view MobileNumberValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "required_phone_number";
  // The pattern comes from the gateway's country list: one that does not compile counts as none,
  // and a match that runs out of time as no match.
  namespace foundation = platform::foundation;
  if (phoneRegex_.empty() || !foundation::isValidPattern(phoneRegex_)) return {};
  if (!foundation::matchesWholeWithin(phoneRegex_, text, kMatchTimeLimitSteps)) return "invalid_phone_number";
  return {};
}

}  // namespace talvex
