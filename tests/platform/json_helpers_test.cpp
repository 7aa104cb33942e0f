/*
 * Tests the wire helpers that read JSON members strictly by type. required throws when a member is
 * absent or of another type, optional gives nothing for an absent or null member but still throws
 * for a wrong type, and putIfPresent leaves an unset optional out when encoding. Step has
 * from_json and to_json written with those helpers, so decoding a vector of Steps runs the helpers
 * through nlohmann's own conversion of each element.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/internal/json_helpers.h"

namespace platform::foundation {
namespace {

using nlohmann::json;

// A record for the helpers to decode and encode, found by nlohmann through the from_json and
// to_json declared beside it in the same namespace.
struct Step {
  int stepType = 0;
  std::optional<std::string> title;
};

// An absent title leaves nullopt, while a title of another type throws; members other than these
// two are ignored, as the "extra" member in the vector test shows.
void from_json(const json& j, Step& s) {
  s.stepType = wire::required<int>(j, "stepType");
  s.title = wire::optional<std::string>(j, "title");
}

// stepType is always written and title only when set, so Step{4, nullopt} encodes as
// {"stepType":4}.
void to_json(json& j, const Step& s) {
  j = json{{"stepType", s.stepType}};
  wire::putIfPresent(j, "title", s.title);
}

// Whether reading the member "v" of `text` as T succeeds.
template <typename T>
bool reads(const char* text) {
  // Any json::exception counts as a failed read, so a parse error, a missing key and a wrong type
  // all give false.
  try {
    (void)wire::required<T>(json::parse(text), "v");
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// A number reads as an integer type only when it has no fraction and fits: 3.0 reads as int and
// uint8, 3.5 only as double, 256 as int but not as uint8, and 2147483648 and 1e300 only as double.
TEST(WireJson, StrictTypes) {
  struct Case {
    const char* text;
    bool asString, asBool, asInt, asUInt8, asDouble;
  };
  // clang-format off
  const Case cases[] = {
      // text                      string bool   int    uint8  double
      {R"({"v": "1"})",            true,  false, false, false, false},
      {R"({"v": true})",           false, true,  false, false, false},
      {R"({"v": 1})",              false, false, true,  true,  true},
      {R"({"v": -1})",             false, false, true,  false, true},
      {R"({"v": 3.0})",            false, false, true,  true,  true},
      {R"({"v": 3.5})",            false, false, false, false, true},
      {R"({"v": 256})",            false, false, true,  false, true},
      {R"({"v": 2147483648})",     false, false, false, false, true},
      {R"({"v": 1e300})",          false, false, false, false, true},
      {R"({"v": null})",           false, false, false, false, false},
      {R"({"v": [1]})",            false, false, false, false, false},
      {R"({"V": 1})",              false, false, false, false, false},  // keys match exactly
      {R"([1])",                   false, false, false, false, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(reads<std::string>(c.text), c.asString) << c.text;
    EXPECT_EQ(reads<bool>(c.text), c.asBool) << c.text;
    EXPECT_EQ(reads<int>(c.text), c.asInt) << c.text;
    EXPECT_EQ(reads<std::uint8_t>(c.text), c.asUInt8) << c.text;
    EXPECT_EQ(reads<double>(c.text), c.asDouble) << c.text;
  }
  // A whole-valued float converts to its integer value, so 3.0 reads as 3.
  EXPECT_EQ(wire::required<int>(json::parse(R"({"v": 3.0})"), "v"), 3);
}

TEST(WireJson, OptionalsAndErrorsNameTheKey) {
  const json j = json::parse(R"({"a": null, "b": "x", "c": 5})");
  EXPECT_EQ(wire::optional<std::string>(j, "a"), std::nullopt);
  EXPECT_EQ(wire::optional<std::string>(j, "missing"), std::nullopt);
  EXPECT_EQ(wire::optional<std::string>(j, "b"), "x");
  // Only absence and null give nullopt; a present member of the wrong type throws even through
  // optional.
  EXPECT_THROW((void)wire::optional<std::string>(j, "c"), json::type_error);
  try {
    (void)wire::required<int>(j, "missing");
    FAIL();
  } catch (const json::out_of_range& e) {
    // The message quotes the key in single quotes, so a failure names the member that caused it.
    EXPECT_NE(std::string(e.what()).find("'missing'"), std::string::npos) << e.what();
  }
  try {
    (void)wire::required<int>(j, "b");
    FAIL();
  } catch (const json::type_error& e) {
    EXPECT_NE(std::string(e.what()).find("'b'"), std::string::npos) << e.what();
  }
}

TEST(WireJson, RecordsAndVectorsDecodeStrictly) {
  auto steps = wire::required<std::vector<Step>>(
      json::parse(R"({"steps": [{"stepType": 1}, {"stepType": 2, "title": "T", "extra": 0}]})"), "steps");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].stepType, 2);
  EXPECT_EQ(steps[1].title, "T");
  EXPECT_FALSE(steps[0].title.has_value());
  // One element of the wrong type fails the whole vector; it is not skipped.
  EXPECT_THROW((void)wire::required<std::vector<int>>(json::parse(R"({"v": [1, "2"]})"), "v"), json::type_error);
  EXPECT_THROW((void)wire::required<std::vector<Step>>(json::parse(R"({"v": [{"stepType": "1"}]})"), "v"),
               json::type_error);
}

TEST(WireJson, AbsentOptionalsAreLeftOutOnEncode) {
  EXPECT_EQ(json(Step{4, std::nullopt}).dump(), R"({"stepType":4})");
  EXPECT_EQ(json(Step{4, "t"}).dump(), R"({"stepType":4,"title":"t"})");
}

}  // namespace
}  // namespace platform::foundation
