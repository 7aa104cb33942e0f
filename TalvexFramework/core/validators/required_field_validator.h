// Any required field: not empty (a text of spaces is not empty).
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_REQUIRED_FIELD_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_REQUIRED_FIELD_VALIDATOR_H_

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class RequiredFieldValidator final : public TextFieldValidator {
 protected:
  // "requiredField" when empty.
  std::string_view firstFailure(std::string_view text) const override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_REQUIRED_FIELD_VALIDATOR_H_
