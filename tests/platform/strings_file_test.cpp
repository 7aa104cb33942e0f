/*
 * Tests parseStrings, which reads .strings text into a StringsTable or gives nullopt when the text
 * is malformed, and readStringsFile, which does the same for a path. The tests are table-driven
 * and print a label or the text on failure. They cover comments, escapes, \U escapes, UTF-8 with a
 * BOM, UTF-16 in both byte orders, keys without values, unquoted words, duplicate keys, and
 * several kinds of broken input.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/strings_file.h"

namespace platform::foundation {
namespace {

TEST(StringsFile, ReadsEntriesCommentsAndEscapes) {
  struct Case {
    const char* label;
    std::string text;
    StringsTable expected;
  };
  // Expected tables are written out in full, so extra or missing entries fail as well as wrong
  // values.
  const Case cases[] = {
      {"empty file", "", {}},
      {"only comments", "/* a */\n// b\n", {}},
      {"plain entries", "\"a\" = \"1\";\n\"b\"=\"two words\" ;", {{"a", "1"}, {"b", "two words"}}},
      {"comments between tokens", "/*x*/\"a\" /* y */ = // z\n \"1\"; // end", {{"a", "1"}}},
      {"escapes", R"("k" = "q\" b\\ n\n t\t";)", {{"k", "q\" b\\ n\n t\t"}}},
      {"unicode escapes", R"("k" = "\U00e9\U0661 \UD83D\UDE00";)", {{"k", "é١ 😀"}}},
      {"utf-8 text and bom", "\xEF\xBB\xBF\"k\" = \"مرحبا\";", {{"k", "مرحبا"}}},
      {"key alone maps to itself", "\"same\";", {{"same", "same"}}},
      {"unquoted words", "key_1 = value.v2;", {{"key_1", "value.v2"}}},
      {"later entry wins", "\"a\" = \"1\"; \"a\" = \"2\";", {{"a", "2"}}},
      {"comment markers inside text", "\"a\" = \"/* not */ // kept\";", {{"a", "/* not */ // kept"}}},
  };
  for (const auto& c : cases) {
    auto table = parseStrings(c.text);
    // ASSERT keeps the next line from dereferencing an empty optional.
    ASSERT_TRUE(table.has_value()) << c.label;
    EXPECT_EQ(*table, c.expected) << c.label;
  }
}

TEST(StringsFile, MalformedFilesYieldNothing) {
  const char* cases[] = {
      "\"a\" = \"1\"",        // missing ";"
      "\"a\" = \"1",          // unterminated text
      "\"a\" \"1\";",         // missing "="
      "\"a\" = ;",            // missing value
      "/* open comment",      // unterminated comment
      "\"a\" = \"\\U12\";",   // short \U
      "= \"1\";",             // missing key
      "\"a\" = \"\xC3\";",    // invalid UTF-8
      "\"a\" = \"1\"; junk",  // trailing entry without "="/";"
  };
  // Any single syntax error rejects the whole text instead of giving a partial table.
  for (const char* text : cases) EXPECT_FALSE(parseStrings(text).has_value()) << text;
}

TEST(StringsFile, ReadsUtf16WithByteOrderMark) {
  // Bytes are built by hand below: the little-endian copy puts each unit's low byte first, the
  // big-endian copy its high byte.
  const std::u16string text = u"\"k\" = \"نص\";";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t unit : text) {
    le.push_back(static_cast<char>(unit & 0xFF));
    le.push_back(static_cast<char>(unit >> 8));
    be.push_back(static_cast<char>(unit >> 8));
    be.push_back(static_cast<char>(unit & 0xFF));
  }
  EXPECT_EQ(parseStrings(le), (StringsTable{{"k", "نص"}}));
  EXPECT_EQ(parseStrings(be), (StringsTable{{"k", "نص"}}));
  le.pop_back();  // an odd byte count is no UTF-16 text
  EXPECT_FALSE(parseStrings(le).has_value());
}

TEST(StringsFile, UnreadableFileYieldsNothing) {
  // A file that cannot be read gives nullopt, not an empty table.
  EXPECT_FALSE(readStringsFile("/nonexistent/enLocalizable.strings").has_value());
}

}  // namespace
}  // namespace platform::foundation
