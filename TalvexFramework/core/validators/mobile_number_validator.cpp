#include "TalvexFramework/core/validators/mobile_number_validator.h"

#include "platform/foundation/regex.h"

namespace talvex {

std::string_view MobileNumberValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "required_phone_number";
  if (!phoneRegex_.empty() && !platform::foundation::matchesWhole(phoneRegex_, text)) return "invalid_phone_number";
  return {};
}

}  // namespace talvex
