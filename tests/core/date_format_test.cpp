/*
 * Checks Date's text conversion both ways, parsing with fromString and writing with toString. It
 * covers fixed layouts, custom patterns, the .NET "/Date(ms±hhmm)/" form and styled output. The
 * zone argument is resolved at each call, and when parsing, an offset in the text overrides it.
 * Formatters come from a cache keyed by pattern or style, zone and locale, and that cache is
 * shared across threads. The failures tested here come back as std::nullopt from parsing and as an
 * empty string from formatting.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/date/date.h"
#include "TalvexFramework/core/date/internal/formatter_cache.h"
#include "core/date_test_support.h"

namespace talvex {
namespace {

using testing::DateTest;
using testing::utc;

// en_US_POSIX keeps English month and day names whatever the user's locale, so the expected texts
// stay stable.
const Locale kPosix("en_US_POSIX");

// One row per format; the text and the instant must match in both directions.
struct FormatCase {
  const char* name;
  DateFormatType format;
  const char* text;  // parses to `instant`, and is what formatting `instant` in UTC writes
  Date instant;
};

class DateFormatTest : public DateTest {};

TEST_F(DateFormatTest, EachFormatParsesAndWritesItsLayout) {
  const Date at = utc(2024, 5, 1, 10, 30, 15);
  const FormatCase cases[] = {
      {"isoYear", DateFormatType::isoYear(), "2024", utc(2024, 1, 1)},
      {"isoYearMonth", DateFormatType::isoYearMonth(), "2024-05", utc(2024, 5, 1)},
      {"isoDate", DateFormatType::isoDate(), "2024-05-01", utc(2024, 5, 1)},
      {"isoDateTime", DateFormatType::isoDateTime(), "2024-05-01T10:30+0000", utc(2024, 5, 1, 10, 30)},
      {"isoDateTimeSec", DateFormatType::isoDateTimeSec(), "2024-05-01T10:30:15+0000", at},
      {"isoDateTimeMilliSec", DateFormatType::isoDateTimeMilliSec(), "2024-05-01T10:30:15.250+0000",
       at.addingTimeInterval(0.25)},
      {"rss", DateFormatType::rss(), "Wed, 1 May 2024 10:30:15 +0000", at},
      {"altRSS", DateFormatType::altRSS(), "1 May 2024 10:30:15 +0000", at},
      {"httpHeader", DateFormatType::httpHeader(), "Wed, 01 05 2024 10:30:15 +0000", at},
      {"standard", DateFormatType::standard(), "Wed May 01 10:30:15 +0000 2024", at},
      {"custom", DateFormatType::custom("dd/MM/yyyy HH:mm"), "01/05/2024 10:30", utc(2024, 5, 1, 10, 30)},
  };
  // Each row is checked both ways, and an empty text must fail for every format. The .NET form is
  // not in the table, so it gets the same empty check after the loop.
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Date::fromString(c.text, c.format, TimeZoneType::utc(), kPosix), c.instant);
    EXPECT_EQ(c.instant.toString(c.format, TimeZoneType::utc(), kPosix), c.text);
    EXPECT_EQ(Date::fromString("", c.format, TimeZoneType::utc(), kPosix), std::nullopt);
  }
  EXPECT_EQ(Date::fromString("", DateFormatType::dotNet(), TimeZoneType::utc(), kPosix), std::nullopt);
}

// An explicit +0200 in the text overrides the UTC zone argument, giving 08:30 UTC.
TEST_F(DateFormatTest, OffsetsInTheTextWinAndTheZoneFillsTheRest) {
  EXPECT_EQ(Date::fromString("2024-05-01T10:30+0200", DateFormatType::isoDateTime(), TimeZoneType::utc(), kPosix),
            utc(2024, 5, 1, 8, 30));
  // With no offset in the text, the +3 h zone supplies it: midnight there is 21:00 UTC the day
  // before. In the other direction, 22:00 UTC formats as the next day.
  EXPECT_EQ(Date::fromString("2024-05-01", DateFormatType::isoDate(), TimeZoneType::custom(3 * 3600), kPosix),
            utc(2024, 4, 30, 21));
  EXPECT_EQ(utc(2024, 5, 1, 22).toString(DateFormatType::isoDate(), TimeZoneType::custom(3 * 3600), kPosix),
            "2024-05-02");
}

TEST_F(DateFormatTest, LocalAndDefaultZonesAreReadAtEachCall) {
  const Date midnightUtc = utc(2024, 5, 1);
  // local() follows TimeZone::setLocal as soon as it changes, and default_() reads the separately
  // set default zone.
  EXPECT_EQ(midnightUtc.toString(DateFormatType::isoDateTime(), TimeZoneType::local(), kPosix),
            "2024-05-01T02:00+0200");  // Berlin, summer time
  TimeZone::setLocal(*TimeZone::named("Asia/Tokyo"));
  EXPECT_EQ(midnightUtc.toString(DateFormatType::isoDateTime(), TimeZoneType::local(), kPosix),
            "2024-05-01T09:00+0900");
  TimeZone::setDefault(*TimeZone::named("America/New_York"));
  EXPECT_EQ(midnightUtc.toString(DateFormatType::isoDateTime(), TimeZoneType::default_(), kPosix),
            "2024-04-30T20:00-0400");
}

TEST_F(DateFormatTest, TextThatDoesNotParseGivesNoDate) {
  // Parsing must match the whole text, so trailing words, month names and a missing day all fail.
  for (const char* text : {"2024-05-01 and more", "May 2024", "2024-05", "x"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Date::fromString(text, DateFormatType::isoDate(), TimeZoneType::utc(), kPosix), std::nullopt);
  }
}

TEST_F(DateFormatTest, RssTextEndingInZIsReadAsGmt) {
  const Date at = utc(2024, 5, 1, 10, 30, 15);
  // A trailing Z is read as GMT even though the zone argument is +2 h, so the instant equals the
  // UTC one.
  EXPECT_EQ(Date::fromString("Wed, 1 May 2024 10:30:15 Z", DateFormatType::rss(), TimeZoneType::custom(7200), kPosix),
            at);
  EXPECT_EQ(Date::fromString("1 May 2024 10:30:15 Z", DateFormatType::altRSS(), TimeZoneType::custom(7200), kPosix),
            at);
  // altRSS also accepts the literal GMT.
  EXPECT_EQ(Date::fromString("1 May 2024 10:30:15 GMT", DateFormatType::altRSS(), TimeZoneType::utc(), kPosix), at);
}

TEST_F(DateFormatTest, DotNetTextGivesItsMillisecondsSince1970) {
  // The digits count milliseconds since 1970, so the .25 fraction corresponds to the final 250.
  const Date expected = Date::fromTimeIntervalSince1970(1714559415.25);
  // The number is found inside escaped slashes and inside JSON text. The offset suffix does not
  // change the instant, and the locale and zone arguments play no part.
  for (const char* text : {"/Date(1714559415250)/", "/Date(1714559415250+0200)/", "\\/Date(1714559415250-0530)\\/",
                           R"({"created":"\/Date(1714559415250)\/"})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Date::fromString(text, DateFormatType::dotNet(), TimeZoneType::custom(-3600), Locale("ar")), expected);
  }
  // Refused: a missing opening slash, no digits, a lone sign, two signs and non-digit characters.
  for (const char* text : {"Date(1714559415250)/", "/Date()/", "/Date(-)/", "/Date(--1000)/", "/Date(12ab)/"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Date::fromString(text, DateFormatType::dotNet(), TimeZoneType::utc(), kPosix), std::nullopt);
  }
}

TEST_F(DateFormatTest, DotNetDigitsBeyondA64BitCountAreRefused) {
  // The largest int64 millisecond count still parses; one more, or far more digits, gives no date.
  EXPECT_EQ(Date::fromString("/Date(9223372036854775807)/", DateFormatType::dotNet(), TimeZoneType::utc(), kPosix),
            Date::fromTimeIntervalSince1970(9223372036854775.807));
  for (const char* text : {"/Date(9223372036854775808)/", "/Date(99999999999999999999999999999999999999)/"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Date::fromString(text, DateFormatType::dotNet(), TimeZoneType::utc(), kPosix), std::nullopt);
  }
}

TEST_F(DateFormatTest, DotNetTextRoundTripsWithTheDefaultZonesWholeHours) {
  // Formatting writes the default zone's offset rather than the zone argument. An offset of -3 h
  // 30 min is written as -0300, its whole hours truncated toward zero. Parsing ignores the suffix,
  // so the instant still round-trips.
  setNow(utc(2024, 5, 1));
  const Date at = Date::fromTimeIntervalSince1970(1714559415.25);
  struct {
    int offset;
    const char* text;
  } cases[] = {{3 * 3600, "/Date(1714559415250+0300)/"},
               {-(3 * 3600 + 1800), "/Date(1714559415250-0300)/"},
               {0, "/Date(1714559415250+0000)/"}};
  for (const auto& c : cases) {
    TimeZone::setDefault(*TimeZone::fixed(c.offset));
    std::string text = at.toString(DateFormatType::dotNet(), TimeZoneType::utc(), kPosix);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(Date::fromString(text, DateFormatType::dotNet(), TimeZoneType::utc(), kPosix), at);
  }
  TimeZone::setDefault(*TimeZone::named("America/New_York"));  // -0400 in May
  EXPECT_EQ(at.toString(DateFormatType::dotNet(), TimeZoneType::utc(), kPosix), "/Date(1714559415250-0400)/");
}

TEST_F(DateFormatTest, DotNetTextBefore1970RoundTrips) {
  setNow(utc(2024, 5, 1));
  // Negative instants put the sign on the millisecond count: -1 s is -1000 and -0.25 s is -250.
  TimeZone::setDefault(*TimeZone::fixed(2 * 3600));
  const struct {
    Date at;
    const char* text;
  } cases[] = {{Date::fromTimeIntervalSince1970(-1.0), "/Date(-1000+0200)/"},
               {utc(1950, 3, 15), "/Date(-624844800000+0200)/"},
               {Date::fromTimeIntervalSince1970(-0.25), "/Date(-250+0200)/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.at.toString(DateFormatType::dotNet(), TimeZoneType::utc(), kPosix);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(Date::fromString(text, DateFormatType::dotNet(), TimeZoneType::utc(), kPosix), c.at);
  }
  // Escaped slashes with no offset also parse for an instant before 1970.
  EXPECT_EQ(Date::fromString("\\/Date(-1000)\\/", DateFormatType::dotNet(), TimeZoneType::utc(), kPosix),
            Date::fromTimeIntervalSince1970(-1.0));
}

TEST_F(DateFormatTest, CustomZoneOffsetsBeyondEighteenHoursAreRefused) {
  // The limit is 18 hours, as the +1800 and -1800 outputs show. One second past it in either
  // direction, or 100 hours, makes both formatting and parsing fail.
  const int limit = TimeZone::kMaxSecondsFromGMT;
  const Date at = utc(2024, 5, 1);
  EXPECT_EQ(at.toString(DateFormatType::isoDateTime(), TimeZoneType::custom(limit), kPosix), "2024-05-01T18:00+1800");
  EXPECT_EQ(at.toString(DateFormatType::isoDateTime(), TimeZoneType::custom(-limit), kPosix), "2024-04-30T06:00-1800");
  for (int offset : {limit + 1, -limit - 1, 100 * 3600}) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(at.toString(DateFormatType::isoDate(), TimeZoneType::custom(offset), kPosix), "");
    EXPECT_EQ(Date::fromString("2024-05-01", DateFormatType::isoDate(), TimeZoneType::custom(offset), kPosix),
              std::nullopt);
  }
}

TEST_F(DateFormatTest, ZonesByNameAndByOffset) {
  // An unknown zone name gives no zone, and a fixed offset is named GMT plus a signed hhmm.
  EXPECT_EQ(TimeZone::named("Nowhere/Atlantis"), std::nullopt);
  EXPECT_EQ(TimeZone::fixed(5 * 3600 + 30 * 60)->identifier(), "GMT+0530");
}

TEST_F(DateFormatTest, CustomFormatsAreEqualOnlyWithTheSameText) {
  // Custom formats compare by their pattern text, and a custom "yyyy" still differs from the
  // built-in isoYear.
  EXPECT_EQ(DateFormatType::custom("yyyy"), DateFormatType::custom("yyyy"));
  EXPECT_NE(DateFormatType::custom("yyyy"), DateFormatType::custom("yy"));
  EXPECT_NE(DateFormatType::custom("yyyy"), DateFormatType::isoYear());
  EXPECT_EQ(DateFormatType::rss(), DateFormatType::rss());
  EXPECT_NE(DateFormatType::rss(), DateFormatType::altRSS());
}

TEST_F(DateFormatTest, FormattersAreCachedPerPatternZoneAndLocale) {
  // The returned pointer serves as the formatter's identity: the same key gives the same pointer,
  // and a different locale, zone or pattern gives another.
  auto noop = [](icu::DateFormat&) {};
  const TimeZone berlin = *TimeZone::named(kZone);
  const void* first = internal::withFormatter("yyyy", berlin, kPosix, noop);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(internal::withFormatter("yyyy", berlin, kPosix, noop), first);
  EXPECT_NE(internal::withFormatter("yyyy", berlin, Locale("ar"), noop), first);
  EXPECT_NE(internal::withFormatter("yyyy", TimeZone::gmt(), kPosix, noop), first);
  EXPECT_NE(internal::withFormatter("yyyy-MM", berlin, kPosix, noop), first);
  // The style overload keys its formatters separately, and its relative-day flag is part of the
  // key.
  const void* style =
      internal::withFormatter(DateFormatterStyle::short_, DateFormatterStyle::none, false, berlin, kPosix, noop);
  EXPECT_NE(style, nullptr);
  EXPECT_NE(style, first);
  EXPECT_NE(internal::withFormatter(DateFormatterStyle::short_, DateFormatterStyle::none, true, berlin, kPosix, noop),
            style);
}

TEST_F(DateFormatTest, OneCachedFormatterServesManyThreads) {
  const Date at = utc(2024, 5, 1, 10, 30, 15);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  // Four threads each format and parse 100 instants an hour apart, with no instant repeated across
  // threads, through the shared cached formatter. Any mismatch increments an atomic counter that
  // is checked after the joins.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        Date moved = at.addingTimeInterval(3600.0 * (t * 100 + i));
        std::string text = moved.toString(DateFormatType::isoDateTimeSec(), TimeZoneType::utc(), kPosix);
        if (Date::fromString(text, DateFormatType::isoDateTimeSec(), TimeZoneType::utc(), kPosix) != moved) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST_F(DateFormatTest, StylesFollowTheFormatterAndTheUsersSettings) {
  const Date at = local(2024, 5, 1, 10, 30);
  // The explicit overload takes date and time styles, a relative flag, a zone and a locale; a
  // short date with no time in en_US_POSIX gives 5/1/24.
  EXPECT_EQ(at.toString(DateFormatterStyle::short_, DateFormatterStyle::none, false, *TimeZone::named(kZone), kPosix),
            "5/1/24");
  // 10:30 in Berlin is 08:30 in GMT, and en_GB writes the short time in 24-hour form.
  EXPECT_EQ(at.toString(DateFormatterStyle::none, DateFormatterStyle::short_, false, TimeZone::gmt(), Locale("en_GB")),
            "08:30");
  // Relative day names count from the system clock.
  const Date today = Date::now();
  EXPECT_EQ(today.toString(DateFormatterStyle::medium, DateFormatterStyle::none, true, *TimeZone::named(kZone),
                           Locale("en_US")),
            "Today");
  // The DateStyleType overloads match the explicit one with the local zone, the current locale and
  // the same style for date and time.
  EXPECT_EQ(at.toString(DateStyleType::short_), at.toString(DateFormatterStyle::short_, DateFormatterStyle::short_,
                                                            false, TimeZone::local(), Locale::current()));
  EXPECT_EQ(at.toString(DateStyleType::full), at.toString(DateFormatterStyle::full, DateFormatterStyle::full, false,
                                                          TimeZone::local(), Locale::current()));
}

TEST_F(DateFormatTest, NamedPartsComeFromTheCurrentLocaleAndCalendar) {
  const Date sunday = local(2024, 5, 5, 12);
  EXPECT_EQ(sunday.toString(DateStyleType::weekday), "Sunday");
  EXPECT_EQ(sunday.toString(DateStyleType::shortWeekday), "Sun");
  EXPECT_EQ(sunday.toString(DateStyleType::veryShortWeekday), "S");
  const Date december = local(2024, 12, 22, 12);
  EXPECT_EQ(december.toString(DateStyleType::month), "December");
  EXPECT_EQ(december.toString(DateStyleType::shortMonth), "Dec");
  EXPECT_EQ(december.toString(DateStyleType::veryShortMonth), "D");
  // Ordinals follow English suffix rules: 22nd and 1st, but 13th for the teens.
  EXPECT_EQ(december.toString(DateStyleType::ordinalDay), "22nd");
  EXPECT_EQ(local(2024, 5, 1, 12).toString(DateStyleType::ordinalDay), "1st");
  EXPECT_EQ(local(2024, 5, 13, 12).toString(DateStyleType::ordinalDay), "13th");
  // The calendar's day, not UTC's: 00:30 in Berlin on the 1st is still the 30th in UTC.
  EXPECT_EQ(local(2024, 5, 1, 0, 30).toString(DateStyleType::ordinalDay), "1st");

  // Switching the current locale changes the names on the next call.
  useSettings("ar", kZone);
  EXPECT_EQ(sunday.toString(DateStyleType::weekday), "الأحد");
  EXPECT_EQ(december.toString(DateStyleType::month), "ديسمبر");
}

TEST_F(DateFormatTest, AMonthOutsideTheLocalesNamesGivesTheEmptyText) {
  // The Hebrew calendar counts 13 months; Elul is its 13th, the locale's list has 12 names.
  Calendar::setCurrentIdentifier("hebrew");
  const Date elul = local(2024, 9, 15, 12);
  ASSERT_EQ(elul.component(DateComponentType::month), 13);
  EXPECT_EQ(elul.toString(DateStyleType::month), "");
  EXPECT_EQ(elul.toString(DateStyleType::veryShortMonth), "");
  // Weekday names do not depend on the calendar's month count, so they still resolve.
  EXPECT_EQ(elul.toString(DateStyleType::weekday), "Sunday");
}

}  // namespace
}  // namespace talvex
