/*
 * Rejects empty security answers and those longer than kMaximumLength characters, counted in
 * grapheme clusters rather than bytes.
 */
#include "TalvexFramework/core/validators/answer_field_validator.h"

#include "platform/foundation/unicode.h"

namespace talvex {

std::string_view AnswerFieldValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "required_answer";
  if (platform::foundation::graphemeCount(text) > kMaximumLength) return "invalid_answer";
  return {};
}

}  // namespace talvex
