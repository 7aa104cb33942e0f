// Security-question answers: required, at most 150 characters.
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_ANSWER_FIELD_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_ANSWER_FIELD_VALIDATOR_H_

#include <cstddef>

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class AnswerFieldValidator final : public TextFieldValidator {
 public:
  // Answers longer than this many characters (grapheme clusters) are refused.
  static constexpr std::size_t kMaximumLength = 150;

 protected:
  // "required_answer" when empty, "invalid_answer" when too long.
  std::string_view firstFailure(std::string_view text) const override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_ANSWER_FIELD_VALIDATOR_H_
