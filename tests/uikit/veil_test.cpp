/*
 * Checks Veil, which formats an input string against a pattern of placeholders and literal symbols
 * and returns both the formatted text and the raw characters that filled placeholders. A table of
 * cases covers partial and overlong input, a character that fits no placeholder, literals typed by
 * the user, non-ASCII letters and digits, and exhaustive mode. A second test checks which
 * placeholder a pattern character becomes when the Config gives the same character more than one
 * role.
 */
#include "TalvexFramework/uikit/controls/veil.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

struct Case {
  const char* pattern;
  const char* input;
  // When true, placeholders left unfilled are written into the masked text as they appear in the
  // pattern: "12" on "##/##" gives "12/##".
  bool exhaustive;
  // masked is the full formatted text; unmasked holds only the characters that filled
  // placeholders, so a literal such as "/" or "-" never appears in it.
  const char* masked;
  const char* unmasked;
};

TEST(VeilTest, FormatsAgainstThePattern) {
  // A character that fits no placeholder ends formatting, so "1a34" on "##/##" keeps only "1".
  const Case cases[] = {
      {"##/##", "1234", false, "12/34", "1234"},
      {"##/##", "12/34", false, "12/34", "1234"},
      {"##/##", "12", false, "12", "12"},
      {"##/##", "12", true, "12/##", "12"},
      {"##/##", "123456", false, "12/34", "1234"},
      {"##/##", "1a34", false, "1", "1"},
      {"##/##", "", true, "##/##", ""},
      {"", "123", false, "", ""},
      {"", "", true, "", ""},
      {"+##", "5", false, "+5", "5"},
      {"+##", "+5", false, "+5", "5"},
      {"AA-**", "ab12", false, "ab-12", "ab12"},
      {"AA-**", "عب12", false, "عب-12", "عب12"},
      {"##", "١٢", false, "", ""},  // Arabic-Indic digits are no digits here
      {"##-", "12-", false, "12-", "12"},
      {"##", "12-", false, "12", "12"},  // a trailing symbol after the pattern is dropped
      {"A*", "é!", false, "é!", "é!"},   // e + combining acute is one character
      {"#A", "1-", true, "1", "1"},
  };
  for (const Case& c : cases) {
    Veil veil(c.pattern, Veil::Config::defaultConf());
    auto result = veil.process(c.input, c.exhaustive);
    EXPECT_EQ(result.masked, c.masked) << c.pattern << " / " << c.input;
    EXPECT_EQ(result.unmasked, c.unmasked) << c.pattern << " / " << c.input;
    // mask must agree with the masked text from process for the same input and mode.
    EXPECT_EQ(veil.mask(c.input, c.exhaustive), c.masked);
  }
}

TEST(VeilTest, ReadsPlaceholdersInDigitLetterAnyOrder) {
  // With digit and letter both "#", the "#" in the pattern is read as a digit, so the digit role
  // is tried first.
  Veil same("#x*", Veil::Config{"#", "#", "A"});  // "*" is no placeholder here
  EXPECT_EQ(same.pattern(), (std::vector{Veil::Token::digit(), Veil::Token::symbol("x"), Veil::Token::symbol("*")}));
  // Letter and any both "A" makes "A" a letter, so the letter role comes before any.
  EXPECT_EQ(Veil("A", Veil::Config{"#", "A", "A"}).pattern(), std::vector{Veil::Token::letter()});
  // "a" fits no digit placeholder, so formatting stops before anything is written.
  EXPECT_EQ(same.mask("a", false), "");
  EXPECT_NE(Veil::Token::symbol("x"), Veil::Token::symbol("y"));
}

}  // namespace
}  // namespace talvex
