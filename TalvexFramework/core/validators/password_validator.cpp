/*
 * Checks passwords rule by rule and returns the first failing key: emptiness, length in graphemes,
 * per-character Unicode case and number tests, then the ASCII pattern.
 */
#include "TalvexFramework/core/validators/password_validator.h"

#include <algorithm>

#include "TalvexFramework/core/validators/character_properties.h"
#include "platform/foundation/regex.h"
#include "platform/foundation/unicode.h"

namespace talvex {

std::string_view PasswordValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "invalid_password";
  const std::vector<std::string> characters = platform::foundation::graphemes(text);
  if (characters.size() < kMinimumLength) return "minimum_invalid_password";
  if (characters.size() > kMaximumLength) return "maximum_invalid_password";
  // Applies one character test to each grapheme until one passes.
  auto any = [&](bool (*test)(std::string_view)) {
    return std::any_of(characters.begin(), characters.end(), [&](const std::string& c) { return test(c); });
  };
  if (!any(&internal::isUppercaseCharacter)) return "errorMissingUppercase";
  if (!any(&internal::isLowercaseCharacter)) return "errorMissingLowercase";
  if (!any(&internal::isNumberCharacter)) return "errorMissingNumber";
  // Every other rule has already passed, so a pattern mismatch is reported as a missing symbol:
  // "Abcdef1" ends here.
  if (!platform::foundation::matchesWhole(kPasswordPattern, text)) return "errorMissingSymbol";
  return {};
}

}  // namespace talvex
