#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/base64.h"
#include "platform/foundation/regex.h"
#include "platform/foundation/uuid.h"

namespace platform::foundation {
namespace {

TEST(Base64, EncodesWithPaddingAndRoundTrips) {
  EXPECT_EQ(base64Encoded(std::string_view("")), "");
  EXPECT_EQ(base64Encoded(std::string_view("f")), "Zg==");
  EXPECT_EQ(base64Encoded(std::string_view("fo")), "Zm8=");
  EXPECT_EQ(base64Encoded(std::string_view("foo")), "Zm9v");
  Data all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  for (std::size_t n : {0u, 1u, 2u, 3u, 100u, 256u}) {
    Data part(all.begin(), all.begin() + static_cast<long>(n));
    EXPECT_EQ(base64Decoded(base64Encoded(part)), part) << n;
  }
  EXPECT_EQ(base64Decoded("Zm8="), dataFromText("fo"));
}

TEST(Base64, RejectsInvalidText) {
  // Lengths that are multiples of four too: the decoder must not skip a byte at either end, read
  // '=' inside as a digit, or pass a byte outside the alphabet anywhere.
  const char* cases[] = {
      "Zm8",  "Zm9v\n", " Zm9v", "Zm9v Zm9v", "Zm=v",      "Z===",       "Zm9*",         "Zg==Zg==", "====",
      " Zm9", "Zm9\n",  "Z\n==", "Zm 9",      "Zm9v\tZm9", "Zm\xC3\xA9", "Zm9vZm9=Zm8=", "    Zm9v", "Zm9v\r\n\r\n"};
  for (const char* text : cases) EXPECT_FALSE(base64Decoded(text).has_value()) << text;
}

TEST(UUID, PrintsUpperCaseVersion4Text) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string text = UUID().uuidString();
    EXPECT_TRUE(matchesWhole("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}", text)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
}  // namespace platform::foundation
