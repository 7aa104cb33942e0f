/*
 * Checks serializeParameters against what nlohmann itself writes: the same bytes for text that
 * needs escaping, control characters, non-ASCII and long runs; nullopt where the library throws on
 * malformed UTF-8; and nullopt for non-finite numbers. The last test checks that the to_json
 * conversion throws type_error on a non-finite number nested deep inside a value and leaves its
 * target unchanged.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/request/internal/parameter_value_json.h"

namespace talvex {
namespace {

// What nlohmann writes for the whole map, or nullopt where it refuses.
std::optional<std::string> libraryText(const Parameters& parameters) {
  // Every value goes through the to_json of parameter_value_json.h and then dump(), so a throw
  // from either step ends here as nullopt.
  try {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) object[key] = value;
    // dump() with its default arguments writes compact text with no indent and throws on malformed
    // UTF-8.
    return object.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// Body texts copied verbatim and texts left to nlohmann must give the library's bytes exactly.
TEST(SerializeParametersTest, WritesTheLibrarysBytes) {
  // Holds every ASCII byte from 1 to 127, so each control character's escape and each plain byte
  // are compared in a single text.
  const std::string everyAscii = [] {
    std::string s;
    for (int c = 1; c < 0x80; ++c) s += static_cast<char>(c);
    return s;
  }();
  const std::string longPlain(70000, 'A');
  // The quote comes only at the last of 70,001 bytes, so a long plain run is followed by one
  // escape.
  const std::string longWithQuoteAtEnd = std::string(70000, 'b') + "\"";
  const std::string texts[] = {"",
                               "plain ASCII text 0123456789 +/=",
                               "with \"quotes\" and \\backslashes\\",
                               "controls \t\n\r\b\f \x01 \x1f end",
                               "DEL \x7f stays",
                               "non-ASCII: \u00e9 \u0645\u0631\u062d\u0628\u0627 \U0001F600",
                               "/slashes/ and <html> & 'single'",
                               everyAscii,
                               longPlain,
                               longWithQuoteAtEnd};
  for (const std::string& text : texts) {
    // Each text is tried as a value, as a key, and nested in an object and array beside a double,
    // a null and a bool.
    const Parameters parameters{
        {"a", text},
        {text, 1},
        {"nested", ParameterValue::Object{{text, ParameterValue::Array{text, 2.5, nullptr, true}}}}};
    const std::optional<std::string> expected = libraryText(parameters);
    ASSERT_TRUE(expected);
    EXPECT_EQ(serializeParameters(parameters), expected) << text.substr(0, 40);
  }
  // This integer is one beyond 2^53 in magnitude, which a double cannot hold exactly, so it must
  // be written as the integer it is.
  const Parameters scalars{{"int", std::int64_t{-9007199254740993}},
                           {"double", 0.1},
                           {"whole", 3.0},
                           {"tiny", 1e-300},
                           {"bool", false},
                           {"null", nullptr},
                           {"empty list", ParameterValue::Array{}},
                           {"empty map", ParameterValue::Object{}}};
  EXPECT_EQ(serializeParameters(scalars), libraryText(scalars));
  EXPECT_EQ(serializeParameters({}), "{}");
}

TEST(SerializeParametersTest, RefusesWhatTheLibraryRefuses) {
  const std::string invalid[] = {"\xff", "ok \xc3", "\xc3\x28", "\xed\xa0\x80", std::string(100, 'x') + "\x80"};
  // Every malformed text is tried as a value, a key, an array entry and a nested key; the library
  // must refuse each one.
  for (const std::string& text : invalid) {
    for (const Parameters& parameters :
         {Parameters{{"k", text}}, Parameters{{text, 1}}, Parameters{{"k", ParameterValue::Array{"ok", text}}},
          Parameters{{"k", ParameterValue::Object{{text, "v"}}}}}) {
      EXPECT_EQ(libraryText(parameters), std::nullopt);
      EXPECT_EQ(serializeParameters(parameters), std::nullopt);
    }
  }
  // NaN and infinity have no JSON form; they are refused both at the top level and inside an
  // array.
  EXPECT_EQ(serializeParameters({{"n", std::nan("")}}), std::nullopt);
  EXPECT_EQ(serializeParameters({{"n", ParameterValue::Array{HUGE_VAL}}}), std::nullopt);
}

// Run under LeakSanitizer: a throw half-way through a nested value must leave nothing behind,
// and the target keeps what it held.
TEST(ParameterValueJsonTest, ANonFiniteNumberDeepInsideThrowsAndLeavesTheTargetAsItWas) {
  // Each non-finite number comes after finite members, one to three levels down, so the throw
  // happens after part of the value is built.
  const ParameterValue cases[] = {
      ParameterValue::Array{"a", 1, std::nan("")},
      ParameterValue::Object{{"a", "b"}, {"z", -HUGE_VAL}},
      ParameterValue::Object{{"list", ParameterValue::Array{ParameterValue::Object{{"k", "v"}, {"n", HUGE_VAL}}}}},
      ParameterValue::Array{ParameterValue::Array{"x", ParameterValue::Array{"y", std::nan("")}}},
  };
  for (const ParameterValue& value : cases) {
    // The target starts as a string, so any partly built array or object left behind would fail
    // the next check.
    nlohmann::json target = "before";
    EXPECT_THROW(to_json(target, value), nlohmann::json::type_error);
    EXPECT_EQ(target, "before");
    EXPECT_THROW(nlohmann::json{value}, nlohmann::json::type_error);
    EXPECT_THROW((nlohmann::json{{"outer", value}}), nlohmann::json::type_error);
  }
}

}  // namespace
}  // namespace talvex
