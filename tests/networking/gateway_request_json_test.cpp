// The gateway's one JSON reader: it takes what nlohmann's own bounded parse takes (a NUL aside),
// never reads past the body, and the handler, the envelope and the record agree on every body.
#include "gateway/internal/request_json.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gateway/internal/envelope.h"
#include "gateway/recorded_request.h"
#include "platform/foundation/base64.h"
#include "support/memory_growth.h"

namespace talvex::gateway::internal {
namespace {

using nlohmann::json;

std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

std::string listOf(std::size_t entries) {
  std::string text = "[";
  for (std::size_t i = 0; i < entries; ++i) text += i == 0 ? "0" : ",0";
  return text + "]";
}

std::string membersOf(std::size_t count) {
  std::string text = "{";
  for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "\"m" : ",\"m") + std::to_string(i) + "\":0";
  return text + "}";
}

std::string repeated(std::string_view text, std::size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

bool isJson(const std::optional<json>& read) { return read && !read->is_discarded(); }

// `text` in a heap block of exactly its length, so that AddressSanitizer sees a read past it.
struct ExactBlock {
  explicit ExactBlock(std::string_view text) : bytes(new char[text.size()]), size(text.size()) {
    std::memcpy(bytes.get(), text.data(), text.size());
  }
  std::string_view view() const { return {bytes.get(), size}; }
  std::unique_ptr<char[]> bytes;
  std::size_t size;
};

TEST(GatewayRequestJson, ReadsAsNlohmannsBoundedParse) {
  const std::string longText(3000, 'x');
  const std::string longEscapes = [] {
    std::string text;
    // Escapes of every length across the decoder's pieces, a surrogate pair among them.
    for (int i = 0; i < 20000; ++i) text += i % 3 == 0 ? "\\n" : i % 3 == 1 ? "\\u00e9\xE2\x82\xAC" : "\\ud83d\\ude00a";
    return text;
  }();
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"an object", R"({"image":"QUJD","n":1,"list":[true,false,null],"o":{"a":"b"}})"},
      {"blanks", " \t\r\n{ \"a\" : [ 1 , 2 ] }\n"},
      {"a repeated name", R"({"a":1,"b":2,"a":3})"},
      {"integers", "[0,-0,1,-1,4294967295,4294967296,-2147483649,9223372036854775807,18446744073709551615]"},
      {"past 64 bits", "[18446744073709551616,-9223372036854775809]"},
      {"doubles", "[1.0,-0.0,0.1,1e5,2.2250738585072014e-308,1.7976931348623157e308,0.30000000000000004]"},
      {"a number too large", "[1e400]"},
      {"0e309", "0e309"},
      {"400 digits brought back by e-300", std::string(400, '7') + "e-300"},
      {"9e308", R"({"n":9e308})"},
      {"a byte-order mark", "\xEF\xBB\xBF{\"a\":1}"},
      {"half a byte-order mark", "\xEF\xBB{\"a\":1}"},
      {"texts", "[\"\",\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\",\"a b\"]"},
      {"escapes", R"(["a\"b","\\","\/","\u00e9","\ud83d\ude00","\n"])"},
      {"an escape in a name", R"({"a\u0062":1})"},
      {"invalid UTF-8", "[\"\xC3\"]"},
      {"a control byte in a text", "[\"a\x01\"]"},
      {"a text alone", R"("text")"},
      {"a number alone", "12"},
      {"empty", ""},
      {"no JSON", "plain text"},
      {"a trailing comma", "[1,]"},
      {"more after the value", "{} {}"},
      {"a cut text", R"({"a":"b)"},
      {"long texts, a long name", "{\"" + longText + "\":\"" + longText + "\",\"b\":[\"" + longText + "\",\"\"]}"},
      {"a long text of escapes", "[\"" + longEscapes + "\",1]"},
      {"a long text, then no JSON", "[\"" + longText + "\"," + "\"" + longText + "\" x]"},
      {"a long text cut short", "[\"" + longText},
      {"a long text ending in a control byte", "[\"" + longText + "\x1F\"]"},
      {"a long text with a bad escape", "[\"" + longText + "\\x\"]"},
      {"a long text with a lone second surrogate", "[\"" + longText + "\\udc00\"]"},
      {"a long text with a first surrogate alone", "[\"" + longText + "\\ud800\\n\"]"},
      {"a long text ending in a lead byte", "[\"" + longText + "\xF0\"]"},
      {"a long text with an overlong character", "[\"" + longText + "\xE0\x80\xAF\"]"},
      {"a long text with a surrogate in UTF-8", "[\"" + longText + "\xED\xA0\x80\"]"},
      {"a long number", "[" + std::string(4000, '1') + "]"},
      {"a long number ending badly", "[1" + std::string(4000, '0') + "e]"},
      {"as deep as the bound", nested(kRequestJsonLimits.maxNesting)},
      {"as long as the bound", listOf(kRequestJsonLimits.maxListLength)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactBlock block(c.body);
    const std::optional<json> read = readRequestJson(block.view());
    const json expected = platform::foundation::parseJsonWithinNesting(c.body, kRequestJsonLimits);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->is_discarded(), expected.is_discarded());
    if (!expected.is_discarded()) {
      EXPECT_EQ(*read, expected);
      EXPECT_EQ(read->dump(), expected.dump()) << "the same kinds of number";
    }
    if (scanJson(c.body, SIZE_MAX).verdict != JsonReading::json) {
      EXPECT_TRUE(expected.is_discarded()) << "the pre-pass refused what nlohmann takes";
    }
  }
  const struct {
    const char* name;
    std::string body;
  } past[] = {
      {"one level deeper", nested(kRequestJsonLimits.maxNesting + 1)},
      {"one entry more", listOf(kRequestJsonLimits.maxListLength + 1)},
      {"one member more", membersOf(kRequestJsonLimits.maxValues / 2 + 1)},
      {"escaped, one level deeper", "[\"\\n\"," + nested(kRequestJsonLimits.maxNesting) + "]"},
      {"a number past its bound", "[" + std::string(kMaxNumberLength + 1, '1') + "]"},
  };
  for (const auto& c : past) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(readRequestJson(c.body));
  }
}

// nlohmann's parser takes a NUL as the end of its input: {"a":1} NUL {"hidden":…} read as {"a":1}.
TEST(GatewayRequestJson, ABodyWithANulIsNoJson) {
  for (const std::string& body : {std::string("{\"a\":1}\0{\"hidden\":\"SECRET\"}", 27), std::string("{}\0", 3),
                                  std::string("\0{}", 3), std::string("[\"a\0\"]", 6)}) {
    SCOPED_TRACE(json(body).dump());
    ASSERT_TRUE(readRequestJson(body));
    EXPECT_TRUE(readRequestJson(body)->is_discarded());
  }
}

// Bodies that end inside a character of several bytes, in blocks of exactly their length: the
// reader never looks past the last byte (RapidJSON's validating reader read and wrote past it).
TEST(GatewayRequestJson, ABodyEndingInsideACharacterIsReadWithinItsBytes) {
  const std::optional<Envelope> envelope = Envelope::fromKeyText("TestCipherKey-16");
  ASSERT_TRUE(envelope);
  for (const std::string_view tail : {"\xF0", "\xF0\x9F", "\xF0\x9F\x98", "\xE2\x82", "\xC3", "\\", "\\u00"}) {
    for (std::size_t length = 20; length <= 300; ++length) {
      SCOPED_TRACE(json(std::string(tail)).dump(-1, ' ', false, json::error_handler_t::replace) + ", " +
                   std::to_string(length) + " bytes");
      const std::string text = "[\"" + std::string(length - 2 - tail.size(), 'a') + std::string(tail);
      const ExactBlock body(text);
      const std::optional<json> read = readRequestJson(body.view());
      ASSERT_TRUE(read);
      EXPECT_TRUE(read->is_discarded());
      const std::string enveloped = "{\"data\":\"" + std::string(length - 9 - tail.size(), 'A') + std::string(tail);
      const ExactBlock envelopeBody(enveloped);
      EXPECT_FALSE(envelope->openBody(envelopeBody.view()));
    }
  }
}

// Each of these is JSON to the handler, the envelope and the record, or to none of them.
TEST(GatewayRequestJson, TheHandlerTheEnvelopeAndTheRecordAgree) {
  const std::optional<Envelope> envelope = Envelope::fromKeyText("TestCipherKey-16");
  ASSERT_TRUE(envelope);
  const std::string sealed = *envelope->seal(R"({"a":1})");
  const struct {
    const char* name;
    std::string members;  // of the envelope, after its "data"
    bool isJson;
  } cases[] = {
      {"a byte-order mark", "\xEF\xBB\xBF", true},
      {"0e309", "0e309", true},
      {"400 digits brought back by e-300", std::string(400, '4') + "e-300", true},
      {"9e308", "9e308", false},
      {"a NUL, then more", std::string("1\0{\"hidden\":\"SECRET\"}", 21), false},
      {"a number past its bound", std::string(kMaxNumberLength + 1, '5'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // As a body, and as the member "n" of an envelope.
    const bool bom = c.members.starts_with("\xEF");
    const std::string body = bom ? c.members + "{\"n\":1}" : c.members;
    const std::string enveloped =
        bom ? c.members + "{\"data\":\"" + sealed + "\"}" : "{\"data\":\"" + sealed + "\",\"n\":" + c.members + "}";
    const std::optional<json> read = readRequestJson(body);
    EXPECT_EQ(isJson(read), c.isJson);
    EXPECT_EQ(envelope->openBody(enveloped).has_value(), c.isJson);
    EXPECT_EQ(isJson(readRequestJson(enveloped)), c.isJson);

    // The record takes the body as its value only when it is JSON (and the value keeps it: 400
    // digits are no double); else it keeps every byte as a text or as Base64.
    RecordedRequest request;
    request.body = body;
    const json line = json::parse(request.toJsonLine());
    if (!line.contains("bodyEncoding")) {
      EXPECT_TRUE(c.isJson);
      EXPECT_EQ(line["body"], *read);
    } else if (line["bodyEncoding"] == "text") {
      EXPECT_EQ(line["body"].get<std::string>(), body) << "every byte kept";
    } else {
      const auto bytes = platform::foundation::base64Decoded(line["body"].get<std::string>());
      ASSERT_TRUE(bytes);
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), body) << "every byte kept";
    }
  }
}

// The bound on a number's length applies to JSON numbers: a body that is no JSON is no JSON (and
// served as a text) whatever runs of a number's characters it holds; JSON with a number past the
// bound is past a bound. A text of 5,000 "-" had been refused as past the bound.
TEST(GatewayRequestJson, TheNumberBoundAppliesToJsonNumbersOnly) {
  const std::string digits(kMaxNumberLength + 1, '7');
  const struct {
    const char* name;
    std::string body;
    bool pastBound;
  } cases[] = {
      {"5,000 -", std::string(5000, '-'), false},
      {"5,000 e", std::string(5000, 'e'), false},
      {"5,000 +", std::string(5000, '+'), false},
      {"a text of a long number and words", digits + " is a number", false},
      {"a word, then a long number", "x" + digits, false},
      {"a literal, then a long number", "[true" + digits + "]", false},
      {"a zero, then a long number", "[0" + digits + "]", false},
      {"a long number ending badly", "[1" + digits + "e]", false},
      {"two long numbers in one run", "[" + digits + "-" + digits + "]", false},
      {"a long number after the value", "{} " + digits, false},
      {"a long number, then no JSON", "[" + digits + ",]", false},
      {"a long number alone", digits, true},
      {"a long number in a list", "[" + digits + "]", true},
      {"a long decimal", R"({"n":-0.)" + digits + "e-5}", true},
      {"a long number after a long text", "[\"" + std::string(3000, 'x') + "\"," + digits + "]", true},
      {"a long number in an envelope's member", R"({"data":"AAAA","n":)" + digits + "}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactBlock block(c.body);
    const std::optional<json> read = readRequestJson(block.view());
    EXPECT_EQ(!read, c.pastBound);
    if (read) {
      EXPECT_TRUE(read->is_discarded());
    }
  }
}

// A picture is held once more as its value; failing parses of long tokens stop in the pre-pass
// before the parser copies the token into its message (up to 8 times its length).
TEST(GatewayRequestJson, WhatAReadTakesStaysWithinItsBound) {
  const std::size_t size = std::size_t{32} << 20;
  const std::string picture(size, 'A');
  const struct {
    const char* name;
    std::string body;
    bool isJson;
  } cases[] = {
      {"a picture", R"({"image":")" + picture + R"(","name":"x"})", true},
      {"a picture of escapes", R"({"image":")" + std::string(size / 2, 'B') + repeated("\\n", size / 8) + R"("})",
       true},
      {"a text cut short", R"({"image":")" + picture, false},
      {"a text ending in a control byte", R"({"image":")" + picture + "\x01\"}", false},
      {"a text ending in a lead byte", R"({"image":")" + picture + "\xF0\"}", false},
      {"a text ending in a bad escape", R"({"image":")" + picture + "\\q\"}", false},
      {"a number past a double", "[" + std::string(size, '9') + "]", false},
      {"a number ending badly", "[1" + std::string(size, '0') + "e]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<json> read;
    const std::optional<std::size_t> growth =
        talvex::testing::peakMemoryGrowth([&] { read = readRequestJson(c.body); });
    ASSERT_TRUE(!c.isJson || (read && read->is_object())) << "read";
    if (c.isJson) {
      EXPECT_EQ((*read)["image"].get_ref<const std::string&>().size() > size / 2, true);
    }
    // AddressSanitizer keeps the freed pieces of an escaped text aside (its quarantine).
    if (growth && !(underAddressSanitizer() && c.body.find('\\') != std::string::npos)) {
      EXPECT_LT(*growth, jsonReadingPeak(c.body.size()));
      // A value of the body's length, or nothing much at all.
      EXPECT_LT(*growth, (c.isJson ? c.body.size() + c.body.size() / 4 : c.body.size() / 16) + (4u << 20));
    }
  }
}

}  // namespace
}  // namespace talvex::gateway::internal
