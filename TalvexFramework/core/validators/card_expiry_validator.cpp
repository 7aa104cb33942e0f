/*
 * Checks a card expiry field in three stages: emptiness, the whole-text pattern, then the parsed
 * month and year against the local month of the injected clock.
 */
#include "TalvexFramework/core/validators/card_expiry_validator.h"

#include <charconv>
#include <ctime>

#include "platform/foundation/regex.h"

namespace talvex {
namespace {

// Only digits that the pattern accepted reach this, so from_chars always fills in the value here.
int toNumber(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace

std::string_view CardExpriryValidator::firstFailure(std::string_view text) const {
  if (text.empty()) return "requiredCardExpiry";
  if (!platform::foundation::matchesWhole(kExpiryPattern, text)) return "invalidCardExpiry";

  // The pattern guarantees "MM/YYYY" or "MM/YY".
  const std::size_t slash = text.find('/');
  const int month = toNumber(text.substr(0, slash));
  const std::string_view yearDigits = text.substr(slash + 1);
  // Two-digit years map into 2000 to 2099: "05/27" gives month 5 and year 2027.
  const int year = yearDigits.size() == 2 ? 2000 + toNumber(yearDigits) : toNumber(yearDigits);

  // Compare whole months in the local time zone: the current month itself is accepted.
  const std::time_t now = std::chrono::system_clock::to_time_t(now_());
  std::tm local{};
  localtime_r(&now, &local);
  const int currentYear = local.tm_year + 1900;
  const int currentMonth = local.tm_mon + 1;
  // With the clock in June 2027, "05/27" fails here, while "06/27" passes because the current
  // month is accepted.
  if (year < currentYear || (year == currentYear && month < currentMonth)) return "invalidCardExpiryOldDate";
  return {};
}

}  // namespace talvex
