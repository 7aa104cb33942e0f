/*
 * Checks the text-field validators. Each validate call stores the text, returns an error key or an
 * empty string when the text is accepted, and sets isValid to match. Lengths are counted in
 * characters, so a base letter with a combining mark counts once. Several validators report a
 * required key for empty text before any other rule. The phone and email checks run regular
 * expressions that can be replaced, and the card-expiry check reads the current month from an
 * injectable clock.
 */
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/core/validators/card_expiry_validator.h"
#include "TalvexFramework/core/validators/card_holder_name_validator.h"
#include "TalvexFramework/core/validators/email_validator.h"
#include "TalvexFramework/core/validators/mobile_number_validator.h"
#include "TalvexFramework/core/validators/national_id_validator.h"
#include "TalvexFramework/core/validators/password_validator.h"
#include "TalvexFramework/core/validators/required_field_validator.h"
#include "TalvexFramework/core/validators/retype_password_validator.h"

namespace talvex {
namespace {

struct Case {
  std::string text;
  std::string key;  // "" when the text is acceptable
};

// Builds multi-byte inputs whose byte length differs from their character count.
std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

const std::string kDecomposedE = "e\xCC\x81";  // e + combining acute: one character, three bytes
const std::string kArabicIndicDigits = "\xD9\xA0\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6";  // ٠..٦

// Checks every case in order on one validator, so that state carried between calls shows.
void expectCases(TextFieldValidator& validator, const std::vector<Case>& cases) {
  // Each case checks the returned key, that the text is stored as given, and that isValid agrees
  // with the key.
  for (const auto& c : cases) {
    EXPECT_EQ(validator.validate(c.text), c.key) << "text: " << c.text;
    EXPECT_EQ(validator.text(), c.text);
    EXPECT_EQ(validator.isValid(), c.key.empty()) << "text: " << c.text;
  }
}

// isValid starts false for every kind, so no validator counts as passed before validate has run
// once.
TEST(Validators, StartWithEmptyTextAndNotValid) {
  std::vector<std::unique_ptr<TextFieldValidator>> validators;
  validators.push_back(std::make_unique<AnswerFieldValidator>());
  validators.push_back(std::make_unique<PasswordValidator>());
  validators.push_back(std::make_unique<ReTypePasswordValidator>("secret"));
  validators.push_back(std::make_unique<NationalIdValidator>());
  validators.push_back(std::make_unique<RequiredFieldValidator>());
  validators.push_back(std::make_unique<EmailValidator>());
  validators.push_back(std::make_unique<CardExpriryValidator>());
  validators.push_back(std::make_unique<CardHolderNameValidator>());
  validators.push_back(std::make_unique<MobileNumberValidator>());
  for (const auto& validator : validators) {
    EXPECT_EQ(validator->text(), "");
    EXPECT_FALSE(validator->isValid());
  }
}

TEST(AnswerFieldValidator, RequiredAndAtMost150Characters) {
  AnswerFieldValidator validator;
  // A single space passes the required check. The 150 limit counts characters: 150 decomposed
  // letters are 450 bytes and still pass.
  expectCases(validator, {
                             {"", "required_answer"},
                             {" ", ""},
                             {std::string(150, 'a'), ""},
                             {std::string(151, 'a'), "invalid_answer"},
                             {repeat(kDecomposedE, 150), ""},  // 450 bytes, 150 characters
                             {repeat(kDecomposedE, 151), "invalid_answer"},
                             {repeat("\xD8\xA8", 150), ""},  // Arabic letters, two bytes each
                         });
}

TEST(PasswordValidator, RulesInOrder) {
  // Four characters that meet every class rule plus 124 letters make exactly 128 characters, the
  // largest accepted length.
  const std::string valid128 = "Ab1!" + std::string(124, 'x');
  PasswordValidator validator;
  // Rules run in order and the first failure's key is returned: empty text, then at least 6
  // characters, then at most 128, then upper case, lower case, number and symbol. So abc123!
  // reports only the missing upper case.
  expectCases(validator, {
                             {"", "invalid_password"},
                             {"Ab1!x", "minimum_invalid_password"},
                             {repeat(kDecomposedE, 5), "minimum_invalid_password"},  // 15 bytes, 5 characters
                             {"Abc12!", ""},
                             {valid128, ""},
                             {valid128 + "x", "maximum_invalid_password"},
                             {"abc123!", "errorMissingUppercase"},
                             {"ABC123!", "errorMissingLowercase"},
                             {"Abcdef!", "errorMissingNumber"},
                             {"Abcdef1", "errorMissingSymbol"},
                             {"Abc 12!x", "errorMissingSymbol"},  // a space, even beside a symbol
                             {"Abc12~", ""},
                             {"Abc12@", ""},
                             {"Abc12{", ""},
                         });
}

TEST(PasswordValidator, UnicodePropertiesPassTheLetterAndNumberRules) {
  PasswordValidator validator;
  // The class rules accept any Unicode case or number, but the final pattern still rejects letters
  // outside ASCII and reports that as errorMissingSymbol.
  expectCases(validator, {
                             // A precomposed capital counts as upper case; the pattern then wants ASCII.
                             {"\xC3\x89"
                              "bcd1!",
                              "errorMissingSymbol"},
                             // So does a decomposed one (one character of two code points).
                             {"E\xCC\x81"
                              "bcd1!",
                              "errorMissingSymbol"},
                             {"\xC3\x89\xC3\xA9"
                              "1!ab",
                              "errorMissingSymbol"},
                             // Arabic-Indic digits are numbers, and the pattern's \d takes them too.
                             {"Abcdef\xD9\xA1!", ""},
                             // A fraction is a number but no digit.
                             {"Abcdef\xC2\xBD!", "errorMissingSymbol"},
                             // Arabic letters have no case.
                             {"\xD9\x83\xD9\x84\xD9\x85"
                              "123!",
                              "errorMissingUppercase"},
                             {"\xD9\x83\xD9\x84\xD9\x85"
                              "Aa1!",
                              "errorMissingSymbol"},
                         });
}

TEST(PasswordValidator, EditingAValidPasswordIntoAnInvalidOneClearsTheVerdict) {
  PasswordValidator validator;
  // validate overwrites the previous verdict each time, so an accepted password edited into a
  // failing one turns isValid false again.
  expectCases(validator,
              {{"Abc12!", ""}, {"Abc123", "errorMissingSymbol"}, {"Abc12!", ""}, {"Ab", "minimum_invalid_password"}});
}

TEST(ReTypePasswordValidator, EqualToTheCurrentPassword) {
  ReTypePasswordValidator validator("Abc12!");
  EXPECT_EQ(validator.currentPassword(), "Abc12!");
  // Comparison is exact and case-sensitive: a prefix, empty text or a changed case each fail.
  expectCases(validator, {{"Abc12!", ""},
                          {"Abc12", "invalid_confirm_password"},
                          {"", "invalid_confirm_password"},
                          {"abc12!", "invalid_confirm_password"}});

  // With no current password only the empty text matches.
  ReTypePasswordValidator none;
  expectCases(none, {{"", ""}, {"a", "invalid_confirm_password"}});

  // The same text with a precomposed or a combining accent.
  ReTypePasswordValidator accented(
      "Caf\xC3\xA9"
      "1!");
  // The precomposed and combining spellings differ in bytes but are accepted as equal.
  expectCases(accented, {{"Cafe\xCC\x81"
                          "1!",
                          ""}});
}

TEST(NationalIdValidator, RequiredAndExactly14Characters) {
  NationalIdValidator validator;
  // Any 14 characters pass, letters included. Two copies of the seven-digit Arabic-Indic string
  // make 14 characters; one copy makes only 7.
  expectCases(validator, {
                             {"", "requiredField"},
                             {"29801011234567", ""},
                             {"abcdefghijklmn", ""},  // any 14 characters
                             {kArabicIndicDigits + kArabicIndicDigits, ""},
                             {repeat(kDecomposedE, 14), ""},
                             {"2980101123456", "nationalIdFieldValidation"},
                             {"298010112345678", "nationalIdFieldValidation"},
                             {kArabicIndicDigits, "nationalIdFieldValidation"},
                         });
}

TEST(RequiredFieldValidator, OnlyTheEmptyTextFails) {
  RequiredFieldValidator validator;
  // Only emptiness fails; whitespace counts as content.
  expectCases(validator, {{"", "requiredField"}, {" ", ""}, {"x", ""}});
}

TEST(EmailValidator, DefaultPattern) {
  EmailValidator validator;
  EXPECT_EQ(validator.emailRegex(), EmailValidator::kDefaultEmailRegex);
  // The default pattern rejects consecutive dots, a one-letter or digit-bearing top-level part, a
  // missing dot, a leading space, a trailing newline, and non-ASCII letters in the local part.
  expectCases(validator, {
                             {"", "required_email"},
                             {"user@example.com", ""},
                             {"first.last+tag_1%x@sub.example-site.org", ""},
                             {"us..er@example.com", "invalid_email"},
                             {"user@example..com", "invalid_email"},
                             {"user@example.c", "invalid_email"},
                             {"user@example.c1", "invalid_email"},
                             {"user@example", "invalid_email"},
                             {" user@example.com", "invalid_email"},
                             {"user@example.com\n", "invalid_email"},
                             {"us\xC3\xA9r@example.com", "invalid_email"},
                         });
}

TEST(EmailValidator, EmptyPatternAcceptsAnyNonEmptyText) {
  // An empty pattern leaves only the required check.
  EmailValidator validator("");
  expectCases(validator, {{"", "required_email"}, {"not an address", ""}});
}

TEST(MobileNumberValidator, PatternFollowsTheSelectedCountry) {
  // The default pattern takes nine ASCII digits starting with 1. An Arabic-Indic first digit fails
  // because [0-9] covers ASCII only.
  MobileNumberValidator validator;
  EXPECT_EQ(validator.phoneRegex(), "^(1[0-9]{8})$");
  expectCases(validator, {
                             {"", "required_phone_number"},
                             {"123456789", ""},
                             {"1234567890", "invalid_phone_number"},
                             {"023456789", "invalid_phone_number"},
                             {"\xD9\xA1"
                              "23456789",
                              "invalid_phone_number"},  // Arabic-Indic one
                         });
  // setPhoneRegex replaces the pattern for later calls on the same validator.
  validator.setPhoneRegex("^(5[0-9]{8})$");
  expectCases(validator, {{"512345678", ""}, {"123456789", "invalid_phone_number"}});
  // An empty pattern leaves only the required check, which still fails empty text.
  validator.setPhoneRegex("");
  expectCases(validator, {{"anything", ""}, {"", "required_phone_number"}});
}

// The gateway's patterns: one that does not compile counts as none; one whose match runs away is
// stopped by the time limit and refuses the number.
TEST(MobileNumberValidator, GatewayPatternsThatDoNotCompileOrRunAwayNeverHang) {
  MobileNumberValidator validator;
  // The unclosed group makes this pattern fail to compile, so it behaves like an empty pattern.
  validator.setPhoneRegex("^(1[0-9]{8}$");
  expectCases(validator, {{"anything", ""}, {"", "required_phone_number"}});
  // Nested optional repeats make a failing match backtrack exponentially. Forty letters without a
  // b must be cut off and refused, while aab still matches in time.
  validator.setPhoneRegex("^(a|a?)+(a|a?)+b$");
  // Without the limit this match would take longer than the age of the universe.
  expectCases(validator, {{std::string(40, 'a'), "invalid_phone_number"}, {"aab", ""}});
}

TEST(CardHolderNameValidator, TwoOrMoreAsciiWords) {
  CardHolderNameValidator validator;
  // Words are ASCII letters joined by exactly one space or tab, and trailing whitespace is
  // allowed. A leading or doubled separator, digits and non-ASCII letters fail, and spaces alone
  // are invalid rather than missing.
  expectCases(validator, {
                             {"", "requiredCardHolderName"},
                             {"John Smith", ""},
                             {"John Ron Smith", ""},
                             {"John\tSmith", ""},
                             {"John Smith   ", ""},
                             {"John", "invalidCardHolderName"},
                             {"John  Smith", "invalidCardHolderName"},
                             {" John Smith", "invalidCardHolderName"},
                             {"J\xC3\xB6hn Smith", "invalidCardHolderName"},
                             {"John Smith2", "invalidCardHolderName"},
                             {"   ", "invalidCardHolderName"},
                         });
}

// A clock standing at the given local time.
CardExpriryValidator::Clock localClock(int year, int month, int day, int hour = 12, int minute = 0) {
  // mktime reads the fields as local time, so the fixed instant falls at the same wall-clock
  // moment in any time zone.
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so 2025 and June become 125 and 5.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // -1 lets mktime decide whether daylight saving applies on that date.
  local.tm_isdst = -1;
  const auto instant = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // The returned clock always reports the same instant, so results do not depend on when the test
  // runs.
  return [instant] { return instant; };
}

TEST(CardExpriryValidator, FormatAndMonthNotBeforeTheCurrentOne) {
  CardExpriryValidator validator(localClock(2025, 6, 15));
  // On 15 June 2025 the current month is accepted in both year forms, and an earlier month reports
  // the old-date key. A bad month or layout reports the format key.
  expectCases(validator, {
                             {"", "requiredCardExpiry"},
                             {"06/2025", ""},
                             {"06/25", ""},
                             {"01/2026", ""},
                             {"01/30", ""},
                             {"05/2025", "invalidCardExpiryOldDate"},
                             {"05/25", "invalidCardExpiryOldDate"},
                             {"12/2024", "invalidCardExpiryOldDate"},
                             {"13/2025", "invalidCardExpiry"},
                             {"00/2025", "invalidCardExpiry"},
                             {"6/2025", "invalidCardExpiry"},
                             {"06/225", "invalidCardExpiry"},
                             {"06-2025", "invalidCardExpiry"},
                             {"06/2025 ", "invalidCardExpiry"},
                         });
}

TEST(CardExpriryValidator, TwoDigitYearsAreThisCenturyAndMonthsTurnAtLocalMidnight) {
  CardExpriryValidator in2031(localClock(2031, 1, 1));
  // A two-digit year is read as 20xx: on 1 January 2031, 12/30 means December 2030 and is past.
  expectCases(in2031, {{"12/30", "invalidCardExpiryOldDate"}, {"01/31", ""}, {"12/2030", "invalidCardExpiryOldDate"}});

  CardExpriryValidator firstMinuteOfJuly(localClock(2025, 7, 1, 0, 0));
  // The month turns at local midnight: at 00:00 on 1 July June is past, while at 23:59 on 30 June
  // it is still current.
  expectCases(firstMinuteOfJuly, {{"06/2025", "invalidCardExpiryOldDate"}, {"07/2025", ""}});
  CardExpriryValidator lastMinuteOfJune(localClock(2025, 6, 30, 23, 59));
  expectCases(lastMinuteOfJune, {{"06/2025", ""}});
}

TEST(CardExpriryValidator, SystemClockAcceptsTheCurrentMonth) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%Y", &local);
  CardExpriryValidator validator;
  // The default constructor uses the system clock; the expected month is formatted from local time
  // in the MM/YYYY form.
  EXPECT_EQ(validator.validate(text), "");
}

}  // namespace
}  // namespace talvex
