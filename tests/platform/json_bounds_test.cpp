// The one parse of outside JSON stops at the first array or object nested past its bound, the first
// list entry past its bound, and the first value or member past its budget.
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/internal/json_nesting.h"
#include "support/memory_growth.h"

namespace platform::foundation {
namespace {

// How `text` fares within `limits`: "parsed", "no JSON", or the bound it passed.
std::string outcome(std::string_view text, JsonLimits limits) {
  try {
    (void)parseBoundedJson(text, limits);
    return "parsed";
  } catch (const JsonLimitExceeded& error) {
    switch (error.bound()) {
      case JsonLimitExceeded::Bound::nesting:
        return "nesting";
      case JsonLimitExceeded::Bound::listLength:
        return "list length";
      case JsonLimitExceeded::Bound::values:
        return "values";
    }
    return "?";
  } catch (const nlohmann::json::parse_error&) {
    return "no JSON";
  }
}

std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// `lists` lists of `perList` copies of `entry`, in one list.
std::string shortLists(std::size_t lists, std::size_t perList, std::string_view entry = "{}") {
  std::string list = "[";
  for (std::size_t i = 0; i < perList; ++i) list.append(i == 0 ? "" : ",").append(entry);
  list += ']';
  std::string text = "[";
  text.reserve(lists * (list.size() + 1) + 1);
  for (std::size_t i = 0; i < lists; ++i) text.append(i == 0 ? "" : ",").append(list);
  return text + "]";
}

TEST(BoundedJsonTest, EachBoundHoldsAtItsEdge) {
  const struct {
    const char* name;
    std::string text;
    JsonLimits limits;
    const char* expected;
  } cases[] = {
      // Every value counts, the outermost and each array and object included, and every key.
      {"a number is one value", "7", {.maxValues = 1}, "parsed"},
      {"nothing fits no budget", "7", {.maxValues = 0}, "values"},
      {"a list at the budget", "[1,2,3]", {.maxValues = 4}, "parsed"},
      {"a list past the budget", "[1,2,3]", {.maxValues = 3}, "values"},
      {"members at the budget", R"({"a":1,"b":{}})", {.maxValues = 5}, "parsed"},
      {"members past the budget", R"({"a":1,"b":{}})", {.maxValues = 4}, "values"},
      {"a key met again still counts", R"({"a":1,"a":2,"a":3})", {.maxValues = 6}, "values"},
      // Short lists do not escape the budget, nor a budget the list bound.
      {"width in short lists", shortLists(1000, 3), {.maxListLength = 1000, .maxValues = 4000}, "values"},
      {"width in short lists within", shortLists(1000, 3), {.maxListLength = 1000, .maxValues = 4001}, "parsed"},
      {"a list at its bound", shortLists(1, 1000, "0"), {.maxListLength = 1000, .maxValues = 1002}, "parsed"},
      {"a list past its bound", shortLists(1, 1001, "0"), {.maxListLength = 1000}, "list length"},
      // The nesting edge holds with a budget, and the first bound met is the one reported.
      {"256 levels", nested(256), {.maxValues = 256}, "parsed"},
      {"257 levels", nested(257), {.maxValues = 1000}, "nesting"},
      {"deep and wide, the budget first", nested(300), {.maxValues = 100}, "values"},
      {"not JSON within the bounds", "[1,2", {.maxValues = 10}, "no JSON"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(c.text, c.limits), c.expected) << c.name;
  }
}

// Million-value texts in lists of a thousand took half a gigabyte and more: past the budget the
// parse stops with about what the budget's values cost, whatever follows.
TEST(BoundedJsonTest, WidthPastTheBudgetStopsWithLittleMemory) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"2 million {} in lists of 1000", shortLists(2000, 1000)},
      {"2 million numbers in lists of 1000", shortLists(2000, 1000, "1")},
      {"a million members",
       [] {
         std::string members = "{";
         for (int i = 0; i < 1'000'000; ++i)
           members.append(i == 0 ? "\"m" : ",\"m").append(std::to_string(i)).append("\":{}");
         return members + "}";
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json parsed;
    const std::optional<std::size_t> growth = talvex::testing::peakMemoryGrowth(
        [&] { parsed = parseJsonWithinNesting(c.text, {.maxListLength = 1000, .maxValues = 20'000}); });
    EXPECT_TRUE(parsed.is_discarded());
    if (growth) {
      EXPECT_LT(*growth, std::size_t{16} << 20);
    }
  }
}

// The gateway records bodies with their members in the order sent, within the same bounds.
TEST(BoundedJsonTest, AnOrderedValueKeepsTheOrderOfItsMembers) {
  const auto ordered = parseBoundedJson<nlohmann::ordered_json>(R"({"b":1,"a":2})", {.maxValues = 5});
  EXPECT_EQ(ordered.dump(), R"({"b":1,"a":2})");
  EXPECT_TRUE(parseJsonWithinNesting<nlohmann::ordered_json>(R"({"b":1,"a":2})", {.maxValues = 4}).is_discarded());
}

}  // namespace
}  // namespace platform::foundation
