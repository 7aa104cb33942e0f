/*
 * Tests whole-text regex matching and the Unicode helpers: grapheme counting, splitting to code
 * points and back, and UTF-8 checks.
 */
#include <gtest/gtest.h>

#include "platform/foundation/regex.h"
#include "platform/foundation/unicode.h"

namespace platform::foundation {
namespace {

TEST(Regex, MatchesWholeTextOnly) {
  EXPECT_TRUE(matchesWhole("[0-9]+", "0123"));
  EXPECT_FALSE(matchesWhole("[0-9]+", "12a"));
  // + needs at least one digit, so empty text fails.
  EXPECT_FALSE(matchesWhole("[0-9]+", ""));
  // Lookahead is supported, and the match must still cover all of "aB".
  EXPECT_TRUE(matchesWhole("(?=.*[A-Z]).{2,}", "aB"));
  EXPECT_FALSE(matchesWhole("(unclosed", "unclosed"));  // bad pattern matches nothing
  EXPECT_TRUE(matchesWhole("[\\u0621-\\u064A ]+", "محمد علي"));
}

TEST(Unicode, GraphemesCountLikeSwiftCharacters) {
  EXPECT_EQ(graphemeCount(""), 0u);
  EXPECT_EQ(graphemeCount("abc"), 3u);
  EXPECT_EQ(graphemeCount("e\xCC\x81"), 1u);                         // e + combining acute
  EXPECT_EQ(graphemeCount("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), 1u);  // thumbs up + skin tone
  // 'a' plus one two-byte character gives two graphemes.
  EXPECT_EQ(graphemes("a\xD9\xA0").size(), 2u);
}

TEST(Unicode, CodePointsRoundTripAndInvalidBytes) {
  EXPECT_EQ(codePoints("a\xD9\xA0"), (std::u32string{U'a', U'\u0660'}));
  EXPECT_EQ(toUtf8(codePoints("سلام")), "سلام");
  // An invalid byte becomes U+FFFD instead of being dropped.
  EXPECT_EQ(codePoints("\xFF"), std::u32string{U'\uFFFD'});
  EXPECT_TRUE(isValidUtf8("سلام"));
  // A lead byte with no continuation makes the text invalid.
  EXPECT_FALSE(isValidUtf8("a\xC3"));
}

}  // namespace
}  // namespace platform::foundation
