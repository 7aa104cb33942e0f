// Card-holder names: at least two words of ASCII letters, each separated by one
// white-space character, optionally followed by white space.
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_CARD_HOLDER_NAME_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_CARD_HOLDER_NAME_VALIDATOR_H_

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class CardHolderNameValidator final : public TextFieldValidator {
 public:
  static constexpr std::string_view kCardHolderPattern = R"re(^(?=.*\S)[a-zA-Z]+\s[a-zA-Z]+(?:\s[a-zA-Z]+)*(?:\s*)$)re";

 protected:
  // "requiredCardHolderName" when empty, "invalidCardHolderName" when the pattern does not match.
  std::string_view firstFailure(std::string_view text) const override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_CARD_HOLDER_NAME_VALIDATOR_H_
