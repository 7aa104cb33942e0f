/*
 * Only the empty text fails; whitespace alone passes as filled.
 */
#include "TalvexFramework/core/validators/required_field_validator.h"

namespace talvex {

std::string_view RequiredFieldValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "requiredField";
  return {};
}

}  // namespace talvex
