// The retyped password: equal to the password it repeats. Screens build a new one
// whenever the password field changes.
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_RETYPE_PASSWORD_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_RETYPE_PASSWORD_VALIDATOR_H_

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class ReTypePasswordValidator final : public TextFieldValidator {
 public:
  explicit ReTypePasswordValidator(std::string currentPassword = {}) : currentPassword_(std::move(currentPassword)) {}

  const std::string& currentPassword() const { return currentPassword_; }

 protected:
  // "invalid_confirm_password" unless the text equals the current password
  // (canonically: precomposed and combining accents compare equal).
  std::string_view firstFailure(std::string_view text) const override;

 private:
  std::string currentPassword_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_RETYPE_PASSWORD_VALIDATOR_H_
