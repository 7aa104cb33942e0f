// The gateway's envelope read as a large body needs it: the text of "data" taken from the one JSON
// reader's events, and the cipher text opened in that text's own buffer; the body is only read.
#include "gateway/internal/envelope.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/base64.h"
#include "support/memory_growth.h"

namespace talvex::gateway::internal {
namespace {

// Bytes of every value, the same for a length each run.
std::string bytesOfLength(std::size_t length) {
  // The string is sized to `length` up front and every byte is then overwritten, so its size is
  // exact and the zero fill never shows.
  std::string bytes(length, '\0');
  // Each byte is (i*131+17) mod 251, so no byte reaches 251. Index 0 gives 17 and index 1 gives
  // 148, and the same length always yields the same bytes.
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 131 + 17) % 251);
  return bytes;
}

// Each key seals each length, and the sealed string is moved into openInPlace. The test checks the
// plain bytes and also that the result's data pointer is the sealed string's, so the opening
// reused that buffer.
TEST(GatewayEnvelopeInPlace, OpensWhatSealWroteInTheTextsOwnBuffer) {
  // Lengths around a cipher block; 49140 bytes seal to one decoding piece of Base64 (65536
  // characters) and 49152 to a piece and 24 characters, their padding in the second.
  const std::vector<std::size_t> lengths = {0, 1, 15, 16, 17, 4095, 49140, 49152, (std::size_t{1} << 20) + 3};
  const std::vector<std::optional<Envelope>> envelopes = {Envelope::fromKeyText("TestCipherKey-16"),
                                                          Envelope::fromKeyText("\xC3\xA9RSTUVWXYZ012345")};
  for (std::size_t key = 0; key < envelopes.size(); ++key) {
    const std::optional<Envelope>& envelope = envelopes[key];
    ASSERT_TRUE(envelope);
    for (std::size_t length : lengths) {
      // The trace names the key index and the length, so a failure points at the exact pair.
      SCOPED_TRACE("key " + std::to_string(key) + ", " + std::to_string(length) + " bytes");
      const std::string plain = bytesOfLength(length);
      std::optional<std::string> sealed = envelope->seal(plain);
      ASSERT_TRUE(sealed);
      // The pointer is read before the move, so the comparison below refers to the storage the
      // sealed text had.
      const char* buffer = sealed->data();
      const std::optional<std::string> opened = envelope->openInPlace(std::move(*sealed));
      ASSERT_TRUE(opened);
      // This compares with == rather than EXPECT_EQ, so a mismatch over a megabyte reports only
      // the size.
      EXPECT_TRUE(*opened == plain) << opened->size() << " bytes opened";
      EXPECT_EQ(opened->data(), buffer);
    }
  }
}

TEST(GatewayEnvelopeInPlace, RefusesWhatDoesNotOpen) {
  const std::optional<Envelope> envelope = Envelope::fromKeyText("TestCipherKey-16");
  const std::optional<Envelope> other = Envelope::fromKeyText("AnotherKeyText16");
  ASSERT_TRUE(envelope && other);
  // Two decoding pieces, the padding "==" in the second.
  const std::string sealed = *envelope->seal(bytesOfLength(49152));
  // 49152 plain bytes seal to 49168 cipher bytes, a whole block more. 4·⌈49168/3⌉ gives 65560
  // characters, ending in "==" because 49168 leaves 1 mod 3.
  ASSERT_EQ(sealed.size(), 65560u);
  auto replaced = [&](std::size_t at, std::string_view text) {
    // This copies `sealed` and overwrites text.size() characters at `at`, so each broken text
    // keeps the original length.
    return std::string(sealed).replace(at, text.size(), text);
  };
  // The first block of a longer cipher text opens alone to the first 16 plain bytes, so its padding
  // is whatever they end in.
  auto blockEndingIn = [&](std::string_view tail) {
    const std::string plain = std::string(16 - tail.size(), 'x').append(tail);
    // Sealing 16 plain bytes gives two cipher blocks, and only the first is kept, so the chosen
    // tail becomes that block's padding.
    const auto cipher = platform::foundation::base64Decoded(*envelope->seal(plain));
    return platform::foundation::base64Encoded(std::span(cipher->data(), 16));
  };
  // The kept block ends in two bytes of 2, so opening strips them and leaves 14 'x's. This shows
  // the cut block is itself a valid envelope before its variants are refused.
  EXPECT_EQ(envelope->openInPlace(blockEndingIn("\x02\x02")), std::string(14, 'x'));

  struct Case {
    const char* name;
    std::string text;
    // This flag says whether the text already fails Base64 decoding, or decodes and then fails at
    // the cipher stage: block length, padding or key.
    bool base64Broken;
  };
  // Offset 65534 overwrites the last two characters of the first 65536-character piece. Offset
  // 65557 is the character just before the final "==".
  const std::vector<Case> cases = {
      {"nothing", "", false},
      {"a character outside the alphabet", replaced(100, "-"), true},
      {"a line break", replaced(100, "\n"), true},
      {"a blank before the text", replaced(0, " "), true},
      {"a character outside the alphabet in the second piece", replaced(65540, "*"), true},
      {"\"=\" in the middle", replaced(100, "="), true},
      {"\"==\" ending the first piece", replaced(65534, "=="), true},
      {"three \"=\"", replaced(65557, "="), true},
      {"a length not a multiple of 4", sealed.substr(0, sealed.size() - 1), true},
      {"a cipher text not of whole blocks",
       platform::foundation::base64Encoded(std::string_view("cccccccccccccccccccc")), false},
      {"padding of zero", blockEndingIn(std::string(1, '\0')), false},
      {"padding longer than a block", blockEndingIn("\x11"), false},
      {"padding bytes that differ", blockEndingIn("\x03\x02"), false},
      {"another key", *other->seal(bytesOfLength(100)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(envelope->openInPlace(c.text));
    // This checks that the refusal came from the stage the case names, so a Base64 case cannot
    // pass by failing decryption instead.
    EXPECT_EQ(platform::foundation::base64Decoded(c.text).has_value(), !c.base64Broken);
  }
}

// A large text is opened where it lies: decoding it aside, or decrypting into a vector and copying
// that out, took more than twice its size besides.
TEST(GatewayEnvelopeInPlace, ALargeTextTakesNoSecondBuffer) {
  const std::optional<Envelope> envelope = Envelope::fromKeyText("TestCipherKey-16");
  ASSERT_TRUE(envelope);
  const std::string plain = bytesOfLength(std::size_t{24} << 20);
  // The sealed text is not const so it can be moved into openInPlace inside the measured call.
  std::string sealed = *envelope->seal(plain);
  const std::size_t length = sealed.size();
  std::optional<std::string> opened;
  const std::optional<std::size_t> growth =
      talvex::testing::peakMemoryGrowth([&] { opened = envelope->openInPlace(std::move(sealed)); });
  ASSERT_TRUE(opened);
  EXPECT_TRUE(*opened == plain);
  // When no growth figure is available, only correctness is checked.
  if (growth) {
    // A quarter of the sealed length is far below the second full-size buffer that decoding aside
    // would need.
    EXPECT_LT(*growth, length / 4);
  }
}

// A whole envelope body opens to its plain bytes, or does not; the body is only read.
TEST(GatewayEnvelopeBody, OpensToItsPlainBytes) {
  const std::optional<Envelope> envelope = Envelope::fromKeyText("TestCipherKey-16");
  const std::optional<Envelope> other = Envelope::fromKeyText("AnotherKeyText16");
  ASSERT_TRUE(envelope && other);
  const std::string plain = R"({"image":"abc","name":"\u00e9"})";
  const std::string sealed = *envelope->seal(plain);
  const std::string sealedOther = *other->seal(plain);
  std::string escaped = sealed;
  // Base64 text may contain '/', and JSON allows it escaped as "\/". The search resumes at at+2,
  // past the inserted pair, so the same slash is never found twice.
  for (std::size_t at = escaped.find('/'); at != std::string::npos; at = escaped.find('/', at + 2)) {
    escaped.replace(at, 1, "\\/");
  }
  const std::string longSealed = *envelope->seal(std::string(10000, 'p'));
  const struct {
    const char* name;
    std::string body;
    // nullopt marks a body openBody must refuse; otherwise this holds the plain bytes expected.
    std::optional<std::string> opens;
  } cases[] = {
      {"an envelope", R"({"data":")" + sealed + R"("})", plain},
      {"with blanks and other members", " {\"x\": [1, \"y\"], \"data\" : \"" + sealed + "\", \"z\": null} ", plain},
      {"escapes in the text", R"({"data":")" + escaped + R"("})", plain},
      {"a long text", R"({"data":")" + longSealed + R"("})", std::string(10000, 'p')},
      {"a byte-order mark before it", "\xEF\xBB\xBF{\"data\":\"" + sealed + "\"}", plain},
      {"a number too large for a double", R"({"n":1e400,"data":")" + sealed + R"("})", std::nullopt},
      {"a member 9e308", R"({"data":")" + sealed + R"(","n":9e308})", std::nullopt},
      {"the last of two", R"({"data":"AAAA","data":")" + sealed + R"("})", plain},
      {"a later data that is no text", R"({"data":")" + sealed + R"(","data":1})", std::nullopt},
      {"data inside another object", R"({"x":{"data":")" + sealed + R"("}})", std::nullopt},
      {"\"Data\"", R"({"Data":")" + sealed + R"("})", std::nullopt},
      {"another key's cipher text", R"({"data":")" + sealedOther + R"("})", std::nullopt},
      {"not Base64", R"({"data":"not base64!"})", std::nullopt},
      {"an empty text", R"({"data":""})", std::nullopt},
      {"no JSON", R"({"data":")" + sealed + R"(")", std::nullopt},
      {"an array", R"([")" + sealed + R"("])", std::nullopt},
      {"a NUL inside", R"({"data":")" + sealed + std::string("\"}\0 ", 4), std::nullopt},
      {"a NUL, then more", R"({"data":")" + sealed + std::string("\"}\0{\"data\":1}", 14), std::nullopt},
      {"more after the object", R"({"data":")" + sealed + R"("} {})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases are const, so openBody is only ever handed bodies it cannot take over.
    EXPECT_EQ(envelope->openBody(c.body), c.opens);
  }
}

TEST(GatewayEnvelopeBody, ALargeBodyTakesItsTextOnce) {
  const std::optional<Envelope> envelope = Envelope::fromKeyText("TestCipherKey-16");
  ASSERT_TRUE(envelope);
  const std::string plain = bytesOfLength(std::size_t{24} << 20);
  const std::string body = R"({"data":")" + *envelope->seal(plain) + R"("})";
  const std::size_t length = body.size();
  std::optional<std::string> opened;
  const std::optional<std::size_t> growth =
      talvex::testing::peakMemoryGrowth([&] { opened = envelope->openBody(body); });
  ASSERT_TRUE(opened);
  EXPECT_TRUE(*opened == plain);
  if (growth) {
    // envelopeOpeningPeak states the bound for a body of this length. The next line caps growth at
    // 1.25 times the body, room for its text taken once plus a quarter.
    EXPECT_LT(*growth, envelopeOpeningPeak(length));
    EXPECT_LT(*growth, length + length / 4);
  }
}

// {"data":"abc","x":[[…]]}, `levels` deep with the object.
std::string nestedLevels(std::size_t levels) {
  // The object counts as one level, so only levels-1 brackets are added. For example,
  // nestedLevels(3) gives {"data":"abc","x":[[]]}.
  return R"({"data":"abc","x":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

// {"data":"abc","m1":{"m2":0,…}}: `count` members, all but "data" in the inner object.
std::string members(std::size_t count) {
  std::string inner;
  // Names start at m2 because "data" and "m1" are the outer two. members(4) gives
  // {"data":"abc","m1":{"m2":0,"m3":0}}, which is four members.
  for (std::size_t i = 2; i < count; ++i) inner += (i == 2 ? "\"m" : ",\"m") + std::to_string(i) + "\":0";
  return R"({"data":"abc","m1":{)" + inner + "}}";
}

// The cases show envelopeData's rules. The last outermost "data" member decides, and it must be a
// string. Nested "data" members are ignored. The whole body must be one JSON object within the
// nesting and member bounds.
TEST(GatewayEnvelopeData, TakesTheTextOfTheOutermostData) {
  struct Case {
    const char* name;
    std::string body;
    std::optional<std::string> data;
  };
  const std::vector<Case> cases = {
      {"an envelope", R"({"data":"abc"})", "abc"},
      {"blanks and escapes", " {\n \"data\" : \"a\\/b\\u00e9\\\"\" } ", "a/b\xC3\xA9\""},
      {"an empty text", R"({"data":""})", ""},
      {"other members around it", R"({"a":[1,{"data":"no"}],"data":"abc","b":{"c":null}})", "abc"},
      {"a nested data after it", R"({"data":"abc","x":{"data":"no"}})", "abc"},
      {"only a nested data", R"({"x":{"data":"abc"}})", std::nullopt},
      {"no data", R"({})", std::nullopt},
      {"a key of another case", R"({"Data":"abc"})", std::nullopt},
      {"a number", R"({"data":5})", std::nullopt},
      {"null", R"({"data":null})", std::nullopt},
      {"a list of a text", R"({"data":["abc"]})", std::nullopt},
      {"an object holding data", R"({"data":{"data":"abc"}})", std::nullopt},
      {"the last of two texts", R"({"data":"a","data":"b"})", "b"},
      {"a text, then a number", R"({"data":"a","data":1})", std::nullopt},
      {"a number, then a text", R"({"data":1,"data":"b"})", "b"},
      {"a text alone", R"("abc")", std::nullopt},
      {"a list", R"([{"data":"abc"}])", std::nullopt},
      {"an empty body", "", std::nullopt},
      {"a cut object", R"({"data":"abc")", std::nullopt},
      {"text after the object", R"({"data":"abc"} {})", std::nullopt},
      {"a trailing comma", R"({"data":"abc",})", std::nullopt},
      {"nesting at the bound", nestedLevels(kMaxEnvelopeNesting), "abc"},
      {"nesting past the bound", nestedLevels(kMaxEnvelopeNesting + 1), std::nullopt},
      {"members at the bound", members(kMaxEnvelopeMembers), "abc"},
      {"members past the bound", members(kMaxEnvelopeMembers + 1), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing optionals keeps an empty text "" distinct from no data at all.
    EXPECT_EQ(envelopeData(c.body), c.data);
  }
}

}  // namespace
}  // namespace talvex::gateway::internal
