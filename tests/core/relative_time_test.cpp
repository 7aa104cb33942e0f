/*
 * Tests how a Date renders its distance from a pinned "now" in two forms, and checks both for each
 * case. toStringWithRelativeTime gives a countdown ("… left" / "… ago") and
 * toStringWithRelativeTimeFormat gives a phrase ("in …" / "… ago"). The fixture fixes the clock
 * once, and most cases place a date a given number of seconds away from it. The tests cover the
 * ladder of units, caller-supplied RelativeTimeStrings that replace single keys, how placeholders
 * in caller text are filled, and translation through the host's string lookup. They also cover how
 * week and month counts follow calendar boundaries and the locale's first weekday.
 */
#include <gtest/gtest.h>

#include "TalvexFramework/core/date/date.h"
#include "TalvexFramework/core/date/host_localized_string.h"
#include "core/date_test_support.h"

namespace talvex {
namespace {

using testing::DateTest;

// Every test in this suite starts with the clock at now_, so expected texts depend only on the
// offsets chosen.
class RelativeTimeTest : public DateTest {
 protected:
  // Wednesday 22 May 2024, noon in Berlin: week 21.
  const Date now_ = local(2024, 5, 22, 12);

  // The base SetUp runs first and the clock is pinned after it, so the pinned time is in place
  // before any test body formats a date.
  void SetUp() override {
    DateTest::SetUp();
    setNow(now_);
  }

  // Offsets are taken from now_, not from the real clock, so a negative value lands in the past
  // and zero is exactly now.
  Date secondsFromNow(double seconds) const { return now_.addingTimeInterval(seconds); }
};

// Seconds in one day, 24 × 3600.
constexpr double kDay = 86400;

// The expectations show that counts are rounded, not truncated: -59.9 s gives 60 seconds, -89 s
// (1.48 min) gives 1 minute and -90 s (1.5 min) gives 2. Likewise -3570 s is 59.5 minutes, which
// rounds to 60 and moves up to the hour rung, and 84600 s is 23.5 hours, which becomes 1 day.
TEST_F(RelativeTimeTest, TheLadderFromSecondsToYears) {
  // One row per offset. Past rows expect the same text in both forms, while future rows differ
  // ("30 seconds left" against "in 30 seconds").
  struct {
    double offset;  // seconds from now; negative is the past
    // Expected output of toStringWithRelativeTime.
    const char* countdown;
    // Expected output of toStringWithRelativeTimeFormat. For offsets under ten seconds ahead, the
    // table expects the phrase "in few seconds left" word for word.
    const char* phrase;
  } cases[] = {
      {0, "few seconds left", "in few seconds left"},
      {9.9, "few seconds left", "in few seconds left"},
      {-5, "just now", "just now"},
      {-10, "10 seconds ago", "10 seconds ago"},
      {-59.9, "60 seconds ago", "60 seconds ago"},
      {30, "30 seconds left", "in 30 seconds"},
      {-89, "1 minute ago", "1 minute ago"},
      {89, "1 minute left", "in 1 minute"},
      {-90, "2 minutes ago", "2 minutes ago"},
      {-3569, "59 minutes ago", "59 minutes ago"},
      {-3570, "last hour", "last hour"},
      {3570, "1 hour left", "in 1 hour"},
      {5 * 3600, "5 hours left", "in 5 hours"},
      {-5 * 3600, "5 hours ago", "5 hours ago"},
      {84600, "1 day left", "in 1 day"},
      {-kDay, "yesterday", "yesterday"},
      {3 * kDay, "3 days left", "in 3 days"},
      {-3 * kDay, "3 days ago", "3 days ago"},
      {-6.5 * kDay, "last week", "last week"},  // 6.5 days round to 7: the weeks rung
      {-8 * kDay, "last week", "last week"},
      {8 * kDay, "1 week left", "in 1 week"},
      {-20 * kDay, "3 weeks ago", "3 weeks ago"},
      {20 * kDay, "3 weeks left", "in 3 weeks"},
      {-40 * kDay, "last month", "last month"},
      {-100 * kDay, "3 months ago", "3 months ago"},
      {40 * kDay, "2 months left", "in 2 months"},
      {200 * kDay, "7 months left", "in 7 months"},
      {-400 * kDay, "last year", "last year"},
      {-800 * kDay, "2 years ago", "2 years ago"},
      {400 * kDay, "1 year left", "in 1 year"},
      {1200 * kDay, "3 years left", "in 3 years"},
  };
  for (const auto& c : cases) {
    // Tags any failure with the row's offset, since one test body checks every row.
    SCOPED_TRACE(c.offset);
    const Date date = secondsFromNow(c.offset);
    EXPECT_EQ(date.toStringWithRelativeTime(), c.countdown);
    EXPECT_EQ(date.toStringWithRelativeTimeFormat(), c.phrase);
  }
}

// Only the two keys given are replaced: 5 s ahead and 10 s back still use the built-in texts.
TEST_F(RelativeTimeTest, CallersTextsReplaceTheirKeysOnly) {
  RelativeTimeStrings strings{{RelativeTimeStringType::nowPast, "a moment ago"},
                              {RelativeTimeStringType::daysFuture, "%.f more days (%.f)"}};
  EXPECT_EQ(secondsFromNow(-5).toStringWithRelativeTime(&strings), "a moment ago");
  // The same nowPast text serves both forms when the date is 5 s back.
  EXPECT_EQ(secondsFromNow(-5).toStringWithRelativeTimeFormat(&strings), "a moment ago");
  EXPECT_EQ(secondsFromNow(5).toStringWithRelativeTime(&strings), "few seconds left");
  EXPECT_EQ(secondsFromNow(-10).toStringWithRelativeTime(&strings), "10 seconds ago");
  // Each "%.f" in a caller's text is filled with the count, so both placeholders become 3.
  EXPECT_EQ(secondsFromNow(3 * kDay).toStringWithRelativeTimeFormat(&strings), "3 more days (3)");
}

// Only "%.f" is substituted in a caller's text. Every other specifier is left as written,
// including "%%", which is not collapsed.
TEST_F(RelativeTimeTest, ACallersTextIsNeverUsedAsAFormat) {
  RelativeTimeStrings strings{{RelativeTimeStringType::hoursPast, "%s%n%d %% %.f hours %.2f"},
                              {RelativeTimeStringType::oneDayPast, "%s%n%s"}};
  // 5 hours back: the single "%.f" becomes 5, while "%s", "%n", "%d", "%%" and "%.2f" stay as they
  // are.
  EXPECT_EQ(secondsFromNow(-5 * 3600).toStringWithRelativeTime(&strings), "%s%n%d %% 5 hours %.2f");
  // A caller's text with no "%.f" comes back verbatim.
  EXPECT_EQ(secondsFromNow(-kDay).toStringWithRelativeTime(&strings), "%s%n%s");
}

TEST_F(RelativeTimeTest, TheHostsStringTableTranslatesBuiltInTexts) {
  // Maps three built-in keys to host translations and returns any other key unchanged, so texts
  // without an entry stay in English.
  setHostStringLookup([](const std::string& key) -> std::string {
    if (key == "yesterday") return "أمس";
    if (key == "%.f days ago") return "منذ %.f أيام";
    if (key == "in %.f days") return "خلال %.f أيام";
    return key;
  });
  EXPECT_EQ(secondsFromNow(-kDay).toStringWithRelativeTime(), "أمس");
  EXPECT_EQ(secondsFromNow(-kDay).toStringWithRelativeTimeFormat(), "أمس");
  EXPECT_EQ(secondsFromNow(-3 * kDay).toStringWithRelativeTime(), "منذ 3 أيام");
  EXPECT_EQ(secondsFromNow(3 * kDay).toStringWithRelativeTimeFormat(), "خلال 3 أيام");
  // The future countdown's key is not among the mapped ones, so the lookup returns it and the
  // English text is kept.
  EXPECT_EQ(secondsFromNow(3 * kDay).toStringWithRelativeTime(), "3 days left");
  // A caller's text is not looked up again.
  RelativeTimeStrings strings{{RelativeTimeStringType::oneDayPast, "yesterday"}};
  // The lookup maps "yesterday", yet the caller's own "yesterday" comes back untouched because
  // caller texts bypass it.
  EXPECT_EQ(secondsFromNow(-kDay).toStringWithRelativeTime(&strings), "yesterday");
}

// The rows compare dates across calendar boundaries. 25 May 23:00 back to 19 May 02:00 is about
// 6.9 days, which rounds to the weeks rung, but both dates lie in one Sunday-to-Saturday week, so
// the text falls back to 7 days. Moving now to Sunday 26 May puts one week boundary between them,
// which gives "last week". From 31 May back to 2 May, the dates share a month and the text is in
// weeks. From 31 May back to 30 April, one month boundary gives "last month". From 1 June back to
// 30 April, two boundaries give 2 months.
TEST_F(RelativeTimeTest, ACountOfNoBoundaryFallsBackToTheSmallerUnit) {
  // Weeks begin on Sunday here: Sunday 19 May to Saturday 25 May is one calendar week, and
  // 2 May to 31 May one calendar month.
  struct {
    // The clock for this row only; each row replaces the fixture's now_.
    Date now;
    // The date being rendered, given absolutely rather than as an offset.
    Date date;
    const char* countdown;
    const char* phrase;
  } cases[] = {
      {local(2024, 5, 25, 23), local(2024, 5, 19, 2), "7 days ago", "7 days ago"},
      {local(2024, 5, 19, 1), local(2024, 5, 25, 22), "7 days left", "in 7 days"},
      {local(2024, 5, 26, 1), local(2024, 5, 19, 2), "last week", "last week"},
      {local(2024, 5, 31, 12), local(2024, 5, 2, 12), "4 weeks ago", "4 weeks ago"},
      {local(2024, 5, 1, 12), local(2024, 5, 30, 12), "4 weeks left", "in 4 weeks"},
      {local(2024, 5, 31, 12), local(2024, 4, 30, 12), "last month", "last month"},
      {local(2024, 6, 1, 12), local(2024, 4, 30, 12), "2 months ago", "2 months ago"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.countdown);
    // Re-pins the clock per row, so rows do not depend on one another.
    setNow(c.now);
    EXPECT_EQ(c.date.toStringWithRelativeTime(), c.countdown);
    EXPECT_EQ(c.date.toStringWithRelativeTimeFormat(), c.phrase);
  }
}

// The same date gives a different week count once the locale's first weekday changes, and both
// forms follow it.
TEST_F(RelativeTimeTest, WeeksCountTheLocalesWeekBoundaries) {
  // Saturday 11 May, eleven days back: in the United States weeks begin on Sunday, so two
  // week boundaries lie between; in Egypt they begin on Saturday, so it is last week.
  const Date saturday = local(2024, 5, 11, 12);
  // Under the fixture's default settings, weeks begin on Sunday, so Sundays 12 and 19 May both lie
  // between the dates.
  EXPECT_EQ(saturday.toStringWithRelativeTime(), "2 weeks ago");
  // Switches to the Egyptian locale and keeps the same zone, so only the week start moves.
  // Saturday 11 May then opens the week before the one holding Wednesday 22 May.
  useSettings("ar_EG", kZone);
  EXPECT_EQ(saturday.toStringWithRelativeTime(), "last week");
  EXPECT_EQ(saturday.toStringWithRelativeTimeFormat(), "last week");
  // 1 March: 82 days back, February lies between.
  EXPECT_EQ(local(2024, 3, 1, 12).toStringWithRelativeTimeFormat(), "2 months ago");
}

}  // namespace
}  // namespace talvex
