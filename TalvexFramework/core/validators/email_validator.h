// E-mail addresses: required, and matching the e-mail pattern.
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_EMAIL_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_EMAIL_VALIDATOR_H_

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class EmailValidator final : public TextFieldValidator {
 public:
  // No two dots in a row; a final part of at least two letters.
  static constexpr std::string_view kDefaultEmailRegex =
      R"re(^(?!.*\.\.)[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)re";

  // An empty pattern switches the pattern rule off.
  explicit EmailValidator(std::string emailRegex = std::string(kDefaultEmailRegex))
      : emailRegex_(std::move(emailRegex)) {}

  const std::string& emailRegex() const { return emailRegex_; }

 protected:
  // "required_email" when empty, "invalid_email" when the pattern does not match.
  std::string_view firstFailure(std::string_view text) const override;

 private:
  std::string emailRegex_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_EMAIL_VALIDATOR_H_
