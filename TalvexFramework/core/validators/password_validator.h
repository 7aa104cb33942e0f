// Passwords: 6 to 128 characters with an upper-case letter, a lower-case letter,
// a number and a symbol, made of ASCII letters, digits and punctuation only.
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_PASSWORD_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_PASSWORD_VALIDATOR_H_

#include <cstddef>

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class PasswordValidator final : public TextFieldValidator {
 public:
  static constexpr std::size_t kMinimumLength = 6;
  static constexpr std::size_t kMaximumLength = 128;

  // The whole password must match this pattern (ICU syntax): ASCII lower and upper
  // case letters, a digit and an ASCII punctuation character, 6 to 128 of them.
  static constexpr std::string_view kPasswordPattern =
      R"re(^(?=.*[a-z])(?=.*[A-Z])(?=.*\d)(?=.*[\u0021-\u002F \u003A-\u003F\u0040\u005B-\u005F\u0060\u007B-\u007E])[A-Za-z\d\u0021-\u002F\u003A-\u003F\u0040\u005B-\u005F\u0060\u007B-\u007E]{6,128}$)re";

 protected:
  // In order: "invalid_password" (empty), "minimum_invalid_password",
  // "maximum_invalid_password", "errorMissingUppercase", "errorMissingLowercase",
  // "errorMissingNumber" (by Unicode properties, per character), and
  // "errorMissingSymbol" when the pattern does not match.
  std::string_view firstFailure(std::string_view text) const override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_PASSWORD_VALIDATOR_H_
