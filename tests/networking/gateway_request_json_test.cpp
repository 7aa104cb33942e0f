// A request's JSON read where it lies gives the value nlohmann's own parse gives, within the same
// bounds, and leaves the body as it came.
#include "gateway/internal/request_json.h"

#include <cstddef>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

TEST(GatewayRequestJson, ReadsAsNlohmannReadsAndLeavesTheBodyAsItCame) {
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
      {"texts", "[\"\",\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\",\"a b\"]"},
      {"escapes", R"(["a\"b","\\","\/","\u00e9","\ud83d\ude00","\n"])"},
      {"an escape in a name", R"({"a\u0062":1})"},
      {"invalid UTF-8", "[\"\xC3\"]"},
      {"a control byte in a text", "[\"a\x01\"]"},
      {"a NUL", std::string("[\"a\0\"]", 6)},
      {"a NUL after the value", std::string("{}\0", 3)},
      {"a text alone", R"("text")"},
      {"a number alone", "12"},
      {"empty", ""},
      {"no JSON", "plain text"},
      {"a trailing comma", "[1,]"},
      {"more after the value", "{} {}"},
      {"a cut text", R"({"a":"b)"},
      {"as deep as the bound", nested(kRequestJsonLimits.maxNesting)},
      {"as long as the bound", listOf(kRequestJsonLimits.maxListLength)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body = c.body;
    const std::optional<json> read = readRequestJson(body);
    const json expected = parseRequestJson(c.body);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->is_discarded(), expected.is_discarded());
    if (!expected.is_discarded()) {
      EXPECT_EQ(*read, expected);
      EXPECT_EQ(read->dump(), expected.dump()) << "the same kinds of number";
    }
    EXPECT_EQ(body, c.body) << "left as it came";
  }
  const struct {
    const char* name;
    std::string body;
  } past[] = {
      {"one level deeper", nested(kRequestJsonLimits.maxNesting + 1)},
      {"one entry more", listOf(kRequestJsonLimits.maxListLength + 1)},
      {"one member more", membersOf(kRequestJsonLimits.maxValues / 2 + 1)},
      {"escaped, one level deeper", "[\"\\n\"," + nested(kRequestJsonLimits.maxNesting) + "]"},
  };
  for (const auto& c : past) {
    SCOPED_TRACE(c.name);
    std::string body = c.body;
    EXPECT_FALSE(readRequestJson(body));
    EXPECT_EQ(body, c.body);
  }
}

// A picture upload is held once more as its value, not three times: nlohmann's parse had held the
// text as it read it, its copy for messages, and the value.
TEST(GatewayRequestJson, APictureTakesItsValueAndLittleMore) {
  std::string body = R"({"image":")" + std::string(std::size_t{32} << 20, 'A') + R"(","name":"x"})";
  std::optional<json> read;
  const std::optional<std::size_t> growth = talvex::testing::peakMemoryGrowth([&] { read = readRequestJson(body); });
  ASSERT_TRUE(read && read->is_object());
  EXPECT_EQ((*read)["image"].get_ref<const std::string&>().size(), std::size_t{32} << 20);
  if (growth) {
    EXPECT_LT(*growth, body.size() + body.size() / 2);
  }
}

}  // namespace
}  // namespace talvex::gateway::internal
