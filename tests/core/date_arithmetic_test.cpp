/*
 * Exercises Date's calendar arithmetic under the fixed Berlin, en_US, Gregorian settings that
 * DateTest installs. It covers reading components, comparing dates with each other and with a
 * pinned now, counting differences, calendar and field adjustment, and deriving related dates such
 * as week and month bounds. Every expected instant is built with local or wallClock, so each check
 * compares two instants computed from wall-clock fields. Tests that call setNow or useSettings
 * rely on the fixture's TearDown to undo them.
 */
#include <gtest/gtest.h>

#include "TalvexFramework/core/date/date.h"
#include "core/date_test_support.h"

namespace talvex {
namespace {

using testing::DateTest;
using testing::wallClock;

class DateArithmeticTest : public DateTest {};

TEST_F(DateArithmeticTest, ComponentsAreReadInTheCurrentCalendarsZone) {
  const Date at = local(2024, 5, 1, 0, 30, 15);  // Wednesday; 22:30 UTC the day before
  // The components come from Berlin time; read in UTC the same instant would give 30 April at hour
  // 22.
  EXPECT_EQ(at.component(DateComponentType::year), 2024);
  EXPECT_EQ(at.component(DateComponentType::month), 5);
  EXPECT_EQ(at.component(DateComponentType::day), 1);
  EXPECT_EQ(at.component(DateComponentType::hour), 0);
  EXPECT_EQ(at.component(DateComponentType::minute), 30);
  EXPECT_EQ(at.component(DateComponentType::second), 15);
  // A weekday of 4 for this Wednesday means Sunday counts as 1. An nthWeekday of 1 marks the first
  // Wednesday of the month.
  EXPECT_EQ(at.component(DateComponentType::weekday), 4);
  EXPECT_EQ(at.component(DateComponentType::nthWeekday), 1);
  EXPECT_EQ(at.component(DateComponentType::week), 18);
}

TEST_F(DateArithmeticTest, ComparesWithAnotherDate) {
  const Date a = local(2024, 5, 1, 10);
  EXPECT_TRUE(a.compare(DateComparisonType::isSameDay(local(2024, 5, 1, 23, 59))));
  EXPECT_FALSE(a.compare(DateComparisonType::isSameDay(local(2024, 5, 2))));
  EXPECT_FALSE(a.compare(DateComparisonType::isSameDay(local(2023, 5, 1, 10))));
  // en_US weeks run from Sunday to Saturday, so Saturday 4 May shares a week with Wednesday 1 May
  // while Sunday 5 May starts the next one.
  EXPECT_TRUE(a.compare(DateComparisonType::isSameWeek(local(2024, 5, 4, 23))));
  EXPECT_FALSE(a.compare(DateComparisonType::isSameWeek(local(2024, 5, 5))));
  // Week 18 of 2023 has the same number but lies a year away.
  ASSERT_EQ(local(2023, 5, 3).component(DateComponentType::week), 18);
  EXPECT_FALSE(a.compare(DateComparisonType::isSameWeek(local(2023, 5, 3))));
  EXPECT_TRUE(a.compare(DateComparisonType::isSameMonth(local(2024, 5, 31))));
  EXPECT_FALSE(a.compare(DateComparisonType::isSameMonth(local(2023, 5, 1))));
  EXPECT_TRUE(a.compare(DateComparisonType::isSameYear(local(2024, 12, 31))));
  // isEarlier and isLater both hold for a date compared with itself, so both include equality; a
  // one-second gap is what separates them.
  EXPECT_TRUE(a.compare(DateComparisonType::isEarlier(a)));
  EXPECT_TRUE(a.compare(DateComparisonType::isLater(a)));
  EXPECT_TRUE(a.compare(DateComparisonType::isEarlier(a.addingTimeInterval(1))));
  EXPECT_FALSE(a.compare(DateComparisonType::isLater(a.addingTimeInterval(1))));
}

TEST_F(DateArithmeticTest, WeekendIsSaturdayAndSunday) {
  // local hands day values past 30 to a lenient calendar, so April 31 to 35 become 1 to 5 May;
  // days 34 and 35 are Saturday and Sunday.
  for (int day = 29; day <= 35; ++day) {  // Monday 29 April to Sunday 5 May 2024
    const Date date = local(2024, 4, day, 12);
    bool weekend = day >= 34;
    SCOPED_TRACE(day);
    EXPECT_EQ(date.compare(DateComparisonType::isWeekend()), weekend);
    EXPECT_EQ(date.compare(DateComparisonType::isWeekday()), !weekend);
  }
}

TEST_F(DateArithmeticTest, ComparesWithNow) {
  setNow(local(2024, 1, 31, 12));  // Wednesday, week 5
  // The rows show the rules. Tomorrow is the whole next calendar day, so 1 Feb 23:00 counts and 31
  // Jan 23:00 does not. Last week runs from Sunday 21 to Saturday 27 January, so the 20th is
  // outside. From 31 January the next month is February, with the 29th inside and 1 March outside.
  // Now itself counts as both future and past.
  struct {
    const char* name;
    Date date;
    DateComparisonType comparison;
    bool expected;
  } cases[] = {
      {"today", local(2024, 1, 31, 0, 1), DateComparisonType::isToday(), true},
      {"tomorrow", local(2024, 2, 1, 23), DateComparisonType::isTomorrow(), true},
      {"not tomorrow", local(2024, 1, 31, 23), DateComparisonType::isTomorrow(), false},
      {"yesterday", local(2024, 1, 30), DateComparisonType::isYesterday(), true},
      {"this week", local(2024, 1, 28), DateComparisonType::isThisWeek(), true},
      {"next week", local(2024, 2, 4), DateComparisonType::isNextWeek(), true},
      {"last week", local(2024, 1, 27, 23), DateComparisonType::isLastWeek(), true},
      {"not last week", local(2024, 1, 20), DateComparisonType::isLastWeek(), false},
      {"this month", local(2024, 1, 1), DateComparisonType::isThisMonth(), true},
      {"next month from the 31st", local(2024, 2, 29), DateComparisonType::isNextMonth(), true},
      {"not next month", local(2024, 3, 1), DateComparisonType::isNextMonth(), false},
      {"last month", local(2023, 12, 31), DateComparisonType::isLastMonth(), true},
      {"this year", local(2024, 12, 31), DateComparisonType::isThisYear(), true},
      {"next year", local(2025, 6, 1), DateComparisonType::isNextYear(), true},
      {"last year", local(2023, 6, 1), DateComparisonType::isLastYear(), true},
      {"now is in the future", local(2024, 1, 31, 12), DateComparisonType::isInTheFuture(), true},
      {"now is in the past", local(2024, 1, 31, 12), DateComparisonType::isInThePast(), true},
      {"later is not past", local(2024, 1, 31, 12, 0, 1), DateComparisonType::isInThePast(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.date.compare(c.comparison), c.expected);
  }
}

TEST_F(DateArithmeticTest, SinceCountsElapsedTimeOrCalendarBoundaries) {
  const Date a = local(2024, 5, 1, 10);
  // Elapsed seconds are truncated toward zero in both directions, so 90.9 s gives 90 and -90, not
  // -91; likewise 119 s is one whole minute and 7199 s one whole hour.
  EXPECT_EQ(a.addingTimeInterval(90.9).since(a, DateComponentType::second), 90);
  EXPECT_EQ(a.since(a.addingTimeInterval(90.9), DateComponentType::second), -90);
  EXPECT_EQ(a.addingTimeInterval(119).since(a, DateComponentType::minute), 1);
  EXPECT_EQ(a.since(a.addingTimeInterval(7199), DateComponentType::hour), -1);

  const Date lateEvening = local(2024, 5, 1, 23, 59);
  const Date earlyMorning = local(2024, 5, 2, 0, 1);
  // For days, since counts midnights crossed rather than elapsed time, so two minutes across
  // midnight give 1, or -1 when reversed.
  EXPECT_EQ(earlyMorning.since(lateEvening, DateComponentType::day), 1);
  EXPECT_EQ(lateEvening.since(earlyMorning, DateComponentType::day), -1);
  // Months and years also count boundaries, so one hour before 1 February or 1 January is enough
  // for 1.
  EXPECT_EQ(local(2024, 2, 1).since(local(2024, 1, 31, 23), DateComponentType::month), 1);
  EXPECT_EQ(local(2024, 1, 1).since(local(2023, 12, 31, 23), DateComponentType::year), 1);
  // Thursday 2 May lies in the week of Sunday 28 April and Wednesday 22 May in the week of 19 May,
  // three week starts later.
  EXPECT_EQ(local(2024, 5, 22).since(local(2024, 5, 2), DateComponentType::week), 3);
  EXPECT_EQ(local(2024, 5, 5).since(local(2024, 5, 4, 23), DateComponentType::week), 1);  // Sunday begins a week
  // January 2024 to March 2025 is 12 + 2 = 14 month boundaries, whatever the day of month.
  EXPECT_EQ(local(2025, 3, 1).since(local(2024, 1, 31), DateComponentType::month), 14);
}

TEST_F(DateArithmeticTest, DayDifferencesCountBoundariesOrElapsedDays) {
  const Date a = local(2024, 5, 1, 23, 59);
  const Date b = local(2024, 5, 2, 0, 1);
  // differenceInDaysWithDate counts calendar days from the receiver to the argument, so 23:59 to
  // 00:01 is 1. getDifferenceInDays counts whole elapsed days from the argument to the receiver,
  // so the same two minutes give 0.
  EXPECT_EQ(a.differenceInDaysWithDate(b), 1);
  EXPECT_EQ(b.differenceInDaysWithDate(a), -1);
  EXPECT_EQ(b.getDifferenceInDays(a), 0);
  // 1 May 23:59 to 3 May 00:00 is 24 h 1 min, one whole day.
  EXPECT_EQ(local(2024, 5, 3, 0).getDifferenceInDays(a), 1);
  EXPECT_EQ(b.getDifferenceInHours(a), 0);
  // 23:59 on 1 May to 02:00 on 3 May is 26 h 1 min, truncated to 26; swapping the dates gives -26.
  EXPECT_EQ(local(2024, 5, 3, 2).getDifferenceInHours(a), 26);
  EXPECT_EQ(a.getDifferenceInHours(local(2024, 5, 3, 2)), -26);
}

TEST_F(DateArithmeticTest, AdjustByComponentIsCalendarAddition) {
  // Adding months clamps to the last day of the target month. 31 January becomes 29 February in a
  // leap year and 28 February otherwise, and a year after 29 February lands on 28 February 2025.
  EXPECT_EQ(local(2024, 1, 31, 9).adjust(DateComponentType::month, 1), local(2024, 2, 29, 9));
  EXPECT_EQ(local(2023, 1, 31, 9).adjust(DateComponentType::month, 1), local(2023, 2, 28, 9));
  EXPECT_EQ(local(2024, 2, 29, 9).adjust(DateComponentType::year, 1), local(2025, 2, 28, 9));
  // 45 minutes after 23:30 on 31 December carries through hour, day, month and year.
  EXPECT_EQ(local(2024, 12, 31, 23, 30).adjust(DateComponentType::minute, 45), local(2025, 1, 1, 0, 15));
  // A week step is seven days, so -2 moves 14 days back and keeps the time.
  EXPECT_EQ(local(2024, 5, 1, 9).adjust(DateComponentType::week, -2), local(2024, 4, 17, 9));
  // Across the spring change in Berlin (31 March) a day keeps the wall-clock time.
  EXPECT_EQ(local(2024, 3, 30, 12).adjust(DateComponentType::day, 1), local(2024, 3, 31, 12));
  // This passes only if add(1) steps one calendar day to noon on 31 March; noon to noon across
  // that change is 23 elapsed hours.
  EXPECT_EQ(local(2024, 3, 30, 12).add(1).since(local(2024, 3, 30, 12), DateComponentType::hour), 23);
}

TEST_F(DateArithmeticTest, AdjustFieldsRebuildsLeniently) {
  const Date at = local(2024, 5, 15, 10, 20, 30.75);
  // An empty DateAdjustment rebuilds the date from its components, which drops the .75 fraction of
  // a second.
  EXPECT_EQ(at.adjust(DateAdjustment{}), local(2024, 5, 15, 10, 20, 30));  // to the second
  EXPECT_EQ(at.adjust({.hour = 7}), local(2024, 5, 15, 7, 20, 30));
  // Fields are rebuilt leniently: day 0 is the last day of the previous month, month 13 is January
  // of the next year, and minute 60 is the next hour.
  EXPECT_EQ(at.adjust({.day = 0}), local(2024, 4, 30, 10, 20, 30));
  EXPECT_EQ(at.adjust({.month = 13}), local(2025, 1, 15, 10, 20, 30));
  EXPECT_EQ(at.adjust({.minute = 60}), local(2024, 5, 15, 11, 0, 30));
  // Day 31 in February 2024 overflows its 29 days by two, giving 2 March at midnight.
  EXPECT_EQ(at.adjust({.hour = 0, .minute = 0, .second = 0, .day = 31, .month = 2}), local(2024, 3, 2));
}

TEST_F(DateArithmeticTest, DateForDerivesRelatedDates) {
  // This is the fixture's current calendar (Gregorian, Berlin, en_US), so weeks start on Sunday.
  const Calendar calendar = Calendar::current();
  struct {
    const char* name;
    Date from;
    DateForType type;
    Date expected;
  } cases[] = {
      {"minute down", local(2024, 5, 1, 10, 37, 20), DateForType::nearestMinute(15), local(2024, 5, 1, 10, 30, 20)},
      {"minute up", local(2024, 5, 1, 10, 38), DateForType::nearestMinute(15), local(2024, 5, 1, 10, 45)},
      {"minute into the next hour", local(2024, 5, 1, 10, 53), DateForType::nearestMinute(15), local(2024, 5, 1, 11)},
      {"hour", local(2024, 5, 1, 14, 25, 30), DateForType::nearestHour(6), local(2024, 5, 1, 12, 0, 30)},
      {"hour into the next day", local(2024, 5, 1, 22, 10), DateForType::nearestHour(4), local(2024, 5, 2)},
      {"start of day", local(2024, 5, 1, 14, 25, 30), DateForType::startOfDay(), local(2024, 5, 1)},
      {"end of day", local(2024, 5, 1, 14, 25, 30), DateForType::endOfDay(), local(2024, 5, 1, 23, 59, 59)},
      {"start of month", local(2024, 5, 17, 14), DateForType::startOfMonth(), local(2024, 5, 1)},
      {"end of a leap February", local(2024, 2, 10, 14), DateForType::endOfMonth(), local(2024, 2, 29)},
      {"end of February", local(2023, 2, 10, 14), DateForType::endOfMonth(), local(2023, 2, 28)},
      {"end of December", local(2024, 12, 10, 14), DateForType::endOfMonth(), local(2024, 12, 31)},
      {"end of week", local(2024, 5, 1, 9, 15), DateForType::endOfWeek(), local(2024, 5, 4, 9, 15)},
      {"tomorrow", local(2024, 2, 28, 9), DateForType::tomorrow(), local(2024, 2, 29, 9)},
      {"yesterday", local(2024, 3, 1, 9), DateForType::yesterday(), local(2024, 2, 29, 9)},
      {"start of week", local(2024, 5, 1, 9), DateForType::startOfWeek(), local(2024, 4, 28)},
      {"start of week across the year", local(2024, 12, 31, 9), DateForType::startOfWeek(), local(2024, 12, 29)},
  };
  // Minute rounding goes to the nearest step multiple and keeps the seconds: 10:37:20 gives
  // 10:30:20, 10:38 gives 10:45 and 10:53 gives 11:00. Hour rounding zeroes the minutes but keeps
  // the seconds (14:25:30 gives 12:00:30), and 22:10 with step 4 carries to the next midnight. End
  // of day is 23:59:59 and end of month is midnight on the last day. End of week keeps the time on
  // Saturday, and start of week is Sunday midnight, even across the year end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.from.dateFor(c.type, calendar), c.expected);
  }
}

TEST_F(DateArithmeticTest, StartOfWeekFollowsTheGivenCalendar) {
  // An iso8601 calendar starts weeks on Monday, so Sunday 5 May belongs to the week of Monday 29
  // April and Tuesday 31 December to the week of 30 December.
  const Calendar iso("iso8601", *TimeZone::named(kZone), Locale("en_US"));
  EXPECT_EQ(local(2024, 5, 5, 9).dateFor(DateForType::startOfWeek(), iso), local(2024, 4, 29));
  EXPECT_EQ(local(2024, 12, 31, 9).dateFor(DateForType::startOfWeek(), iso), local(2024, 12, 30));
  // The last argument is the first weekday, counted from Sunday as 1, so 2 means Monday. The zone
  // is GMT, so the dates are built with utc.
  const Calendar mondays("gregorian", TimeZone::gmt(), Locale("en_US"), 2);
  EXPECT_EQ(testing::utc(2024, 5, 5, 9).dateFor(DateForType::startOfWeek(), mondays), testing::utc(2024, 4, 29));
}

TEST_F(DateArithmeticTest, RoundingStepsOfZeroOrLessLeaveTheDate) {
  const Date at = local(2024, 5, 1, 10, 37, 20);
  for (int step : {0, -1, -15}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(at.dateFor(DateForType::nearestMinute(step), Calendar::current()), at);
    EXPECT_EQ(at.dateFor(DateForType::nearestHour(step), Calendar::current()), at);
  }
  // A step of INT_MAX leaves zero minutes as the nearest multiple, so 10:37:20 rounds to 10:00:20.
  EXPECT_EQ(at.dateFor(DateForType::nearestMinute(INT_MAX), Calendar::current()), local(2024, 5, 1, 10, 0, 20));
}

TEST_F(DateArithmeticTest, MonthLengthAndWeekDays) {
  EXPECT_EQ(local(2024, 2, 10).numberOfDaysInMonth(), 29);
  EXPECT_EQ(local(2023, 2, 10).numberOfDaysInMonth(), 28);
  // The month is still April at 23:00 on its last day, so it has 30 days.
  EXPECT_EQ(local(2024, 4, 30, 23).numberOfDaysInMonth(), 30);
  const Date wednesday = local(2024, 5, 1, 9);
  // Both return a day of month: the Sunday that starts the week of Wednesday 1 May is 28 April,
  // hence 28.
  EXPECT_EQ(wednesday.firstDayOfWeek(), 28);
  EXPECT_EQ(wednesday.lastDayOfWeek(), 5);  // the Sunday that begins the next week
}

TEST_F(DateArithmeticTest, WeekDaysDoNotSlipOverADaylightSavingChange) {
  // New York's clock changes fall on Sundays, the first day of an en_US week, so stepping by fixed
  // 86,400-second days lands on the neighbouring day.
  useSettings("en_US", "America/New_York");
  // Spring: Sunday 10 March 2024 lost an hour; 3 x 86,400 s before Wednesday 00:30 is Saturday 23:30.
  const Date spring = wallClock("America/New_York", 2024, 3, 13, 0, 30);
  ASSERT_EQ(spring.addingTimeInterval(-3 * 86400.0).component(DateComponentType::day), 9);
  // firstDayOfWeek still gives Sunday 10 and lastDayOfWeek the next Sunday, 17, unlike the
  // fixed-second step asserted above.
  EXPECT_EQ(spring.firstDayOfWeek(), 10);
  EXPECT_EQ(spring.lastDayOfWeek(), 17);
  // Autumn: Sunday 3 November 2024 gained an hour; 7 x 86,400 s after Sunday 00:30 is Saturday 23:30.
  const Date autumn = wallClock("America/New_York", 2024, 11, 6, 0, 30);
  ASSERT_EQ(wallClock("America/New_York", 2024, 11, 3, 0, 30)
                .addingTimeInterval(7 * 86400.0)
                .component(DateComponentType::day),
            9);
  // The autumn week likewise runs from Sunday 3 to Sunday 10, and endOfWeek keeps 00:30 on
  // Saturday 9 November.
  EXPECT_EQ(autumn.firstDayOfWeek(), 3);
  EXPECT_EQ(autumn.lastDayOfWeek(), 10);
  EXPECT_EQ(autumn.dateFor(DateForType::endOfWeek(), Calendar::current()),
            wallClock("America/New_York", 2024, 11, 9, 0, 30));
}

TEST_F(DateArithmeticTest, DatesBeyondTheCalendarsRangeAreLeftAlone) {
  // 1e300 seconds lies far beyond any year the calendar can represent.
  const Date far(1e300);
  // Out of range, components are absent and adjustments return the date unchanged. Elapsed seconds
  // saturate at INT64_MAX while day boundaries count 0, elapsed days are absent and formatting
  // writes an empty string.
  EXPECT_EQ(far.component(DateComponentType::year), std::nullopt);
  EXPECT_EQ(far.adjust(DateComponentType::day, 1), far);
  EXPECT_EQ(far.adjust({.hour = 1}), far);
  EXPECT_EQ(far.since(Date(), DateComponentType::second), INT64_MAX);
  EXPECT_EQ(far.since(Date(), DateComponentType::day), 0);
  EXPECT_EQ(far.getDifferenceInDays(Date()), std::nullopt);
  EXPECT_EQ(far.toString(DateFormatType::dotNet(), TimeZoneType::utc(), Locale("en_US")), "");
}

}  // namespace
}  // namespace talvex
