/*
 * There is no emptiness rule: an empty text passes when the current password is empty too.
 */
#include "TalvexFramework/core/validators/retype_password_validator.h"

#include "TalvexFramework/core/validators/character_properties.h"

namespace talvex {

std::string_view ReTypePasswordValidator::firstFailure(std::string_view text) const {
  if (!internal::canonicallyEqual(text, currentPassword_)) return "invalid_confirm_password";
  return {};
}

}  // namespace talvex
