/*
 * Requires exactly kLength grapheme clusters, so 13 or 15 characters give
 * "nationalIdFieldValidation"; the characters themselves are not checked.
 */
#include "TalvexFramework/core/validators/national_id_validator.h"

#include "platform/foundation/unicode.h"

namespace talvex {

std::string_view NationalIdValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "requiredField";
  if (platform::foundation::graphemeCount(text) != kLength) return "nationalIdFieldValidation";
  return {};
}

}  // namespace talvex
