// Card expiry dates "MM/YYYY" or "MM/YY" (YY standing for 20YY) that are not
// before the current month, in the local time zone.
//
// Used on the main queue only (see TextFieldValidator).
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_CARD_EXPIRY_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_CARD_EXPIRY_VALIDATOR_H_

#include <chrono>
#include <functional>

#include "TalvexFramework/core/validators/text_field_validator.h"

namespace talvex {

class CardExpriryValidator final : public TextFieldValidator {
 public:
  static constexpr std::string_view kExpiryPattern = R"re(^(0[1-9]|10|11|12)/([0-9]{4}|[0-9]{2})$)re";

  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // `now` gives the current instant (the system clock unless a test supplies its own).
  explicit CardExpriryValidator(Clock now = &std::chrono::system_clock::now) : now_(std::move(now)) {}

 protected:
  // "requiredCardExpiry" when empty, "invalidCardExpiry" when the pattern does not
  // match, "invalidCardExpiryOldDate" when the month lies before the current month.
  std::string_view firstFailure(std::string_view text) const override;

 private:
  Clock now_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_CARD_EXPIRY_VALIDATOR_H_
