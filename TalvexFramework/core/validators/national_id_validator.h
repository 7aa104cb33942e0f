// National ID numbers: required, exactly 14 characters.
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_NATIONAL_ID_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_NATIONAL_ID_VALIDATOR_H_

#include <cstddef>

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class NationalIdValidator final : public TextFieldValidator {
 public:
  static constexpr std::size_t kLength = 14;

 protected:
  // "requiredField" when empty, "nationalIdFieldValidation" unless 14 characters long.
  std::string_view firstFailure(std::string_view text) const override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_NATIONAL_ID_VALIDATOR_H_
