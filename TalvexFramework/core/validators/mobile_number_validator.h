// Mobile numbers: required, and matching the pattern of the selected country.
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_MOBILE_NUMBER_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_MOBILE_NUMBER_VALIDATOR_H_

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class MobileNumberValidator final : public TextFieldValidator {
 public:
  // Nine digits beginning with 1.
  static constexpr std::string_view kDefaultPhoneRegex = "^(1[0-9]{8})$";

  // The most steps of ICU's match engine (about a millisecond each) that one match may take.
  static constexpr int kMatchTimeLimitSteps = 50;

  // The owner replaces the pattern when the user selects another country; an empty pattern, or
  // one that does not compile, switches the pattern rule off.
  const std::string& phoneRegex() const { return phoneRegex_; }
  void setPhoneRegex(std::string phoneRegex) { phoneRegex_ = std::move(phoneRegex); }

 protected:
  // "required_phone_number" when empty, "invalid_phone_number" when the pattern does not match.
  std::string_view firstFailure(std::string_view text) const override;

 private:
  std::string phoneRegex_{kDefaultPhoneRegex};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_MOBILE_NUMBER_VALIDATOR_H_
