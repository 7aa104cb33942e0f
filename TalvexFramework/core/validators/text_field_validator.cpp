/*
 * Stores the text before judging it, so text() holds the last attempt even when it is invalid.
 */
#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

std::string TextFieldValidator::validate(std::string_view text) {
  text_ = std::string(text);
  const std::string_view key = firstFailure(text_);
  isValid_ = key.empty();
  return std::string(key);
}

}  // namespace talvex
