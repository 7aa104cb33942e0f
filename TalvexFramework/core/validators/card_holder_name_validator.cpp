/*
 * Rejects empty names, then names not matching kCardHolderPattern: "John Smith" passes, while
 * "John" and "John  Smith" (two spaces) fail.
 */
#include "TalvexFramework/core/validators/card_holder_name_validator.h"

#include "platform/foundation/regex.h"

namespace talvex {

std::string_view CardHolderNameValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "requiredCardHolderName";
  if (!platform::foundation::matchesWhole(kCardHolderPattern, text)) return "invalidCardHolderName";
  return {};
}

}  // namespace talvex
