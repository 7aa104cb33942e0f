/*
 * Rejects empty addresses, then addresses not matching the whole pattern; an empty pattern leaves
 * only the emptiness rule.
 */
#include "TalvexFramework/core/validators/email_validator.h"

#include "platform/foundation/regex.h"

namespace talvex {

std::string_view EmailValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "required_email";
  if (!emailRegex_.empty() && !platform::foundation::matchesWhole(emailRegex_, text)) return "invalid_email";
  return {};
}

}  // namespace talvex
