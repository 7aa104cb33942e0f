// `Date`: an instant, held as seconds since 2001-01-01 00:00:00 UTC, with the public date
// operations that the framework offers its host: parsing and formatting (named, custom and
// .NET layouts, formatter styles, names of parts), calendar components, comparison, calendar
// arithmetic and relative-time texts. Nothing inside the framework calls them.
//
// Thread contract: a `Date` is a plain value. Every operation may be called from any thread;
// the only shared state is the process-wide formatter cache (guarded) and the settings that
// the operations read at each call: Calendar::current(), Locale::current(), TimeZone::local()
// and TimeZone::current(), the "now" of `Date::now()` and the host's string table.
//
// Refused inputs (where the platform's operations would trap): a custom time-zone offset
// beyond 18 hours, a rounding step of zero or less, a weekday or month outside the locale's
// list of names and a .NET date whose digits do not fit a 64-bit count. Each operation says
// what it returns for them.
#ifndef TALVEXFRAMEWORK_CORE_DATE_DATE_H_
#define TALVEXFRAMEWORK_CORE_DATE_DATE_H_

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "TalvexFramework/core/date/calendar.h"
#include "TalvexFramework/core/date/date_component_type.h"
#include "TalvexFramework/core/date/date_for_type.h"
#include "TalvexFramework/core/date/date_format_type.h"
#include "TalvexFramework/core/date/date_style_type.h"
#include "TalvexFramework/core/date/locale.h"
#include "TalvexFramework/core/date/relative_time_string_type.h"
#include "TalvexFramework/core/date/time_zone.h"
#include "TalvexFramework/core/date/time_zone_type.h"

namespace talvex {

class DateComparisonType;

// The fields that `Date::adjust(DateAdjustment)` replaces; absent ones are kept.
struct DateAdjustment {
  std::optional<int> hour = std::nullopt;
  std::optional<int> minute = std::nullopt;
  std::optional<int> second = std::nullopt;
  std::optional<int> day = std::nullopt;
  std::optional<int> month = std::nullopt;
};

class Date {
 public:
  // Seconds between 1970-01-01 and 2001-01-01, both 00:00:00 UTC.
  static constexpr double kReferenceDateSince1970 = 978307200.0;

  constexpr Date() = default;
  constexpr explicit Date(double timeIntervalSinceReferenceDate) : seconds_(timeIntervalSinceReferenceDate) {}
  static constexpr Date fromTimeIntervalSince1970(double seconds) { return Date(seconds - kReferenceDateSince1970); }

  // The present instant: the system clock, or the provider a test installed.
  static Date now();
  // Installs the source of `now()`; an empty function goes back to the system clock.
  static void setNowProvider(std::function<Date()> provider);

  constexpr double timeIntervalSinceReferenceDate() const { return seconds_; }
  constexpr double timeIntervalSince1970() const { return seconds_ + kReferenceDateSince1970; }
  constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }
  friend constexpr auto operator<=>(const Date&, const Date&) = default;

  // --- Formats and parsing ------------------------------------------------------------

  // The date that `text` gives in `format`, read in that time zone and locale (leniently);
  // nullopt when the text is empty or does not parse. `dotNet` finds "/Date(<ms>...)/"
  // anywhere in the text and ignores zone and locale; nullopt when the digits overflow a
  // 64-bit count. `rss` and `altRSS` read a final "Z" as "GMT". nullopt for a custom zone
  // beyond 18 hours.
  static std::optional<Date> fromString(std::string_view text, const DateFormatType& format,
                                        const TimeZoneType& timeZone, const Locale& locale);

  // This date written in `format`, in that time zone and locale. `dotNet` writes
  // "/Date(<ms since 1970>+hh00)/" with the whole hours of the process default zone's offset.
  // The empty text for a custom zone beyond 18 hours.
  std::string toString(const DateFormatType& format, const TimeZoneType& timeZone, const Locale& locale) const;

  // This date written by the platform formatter with those styles (relative day names
  // such as "Today" when `isRelative`).
  std::string toString(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle, bool isRelative,
                       const TimeZone& timeZone, const Locale& locale) const;

  // This date by a named style: the four formatter styles in the system's time zone and the
  // current locale; the ordinal day of the month; or the weekday or month name of the current
  // locale, read with the current calendar. The empty text when the calendar's weekday or
  // month lies outside the locale's list of names.
  std::string toString(DateStyleType style) const;

  // --- Components, comparison and calendar arithmetic (Calendar::current()) -----------

  // The component of this date; nullopt when the calendar gives none.
  std::optional<int> component(DateComponentType component) const;

  bool compare(const DateComparisonType& comparison) const;

  // Units from `date` to this date, positive when this date is later. Seconds, minutes and
  // hours count elapsed time (truncated toward zero); the larger components count the
  // calendar boundaries crossed (23:59 to 00:01 the next day is one day).
  std::int64_t since(const Date& date, DateComponentType component) const;

  // This date moved by `offset` units of `component`, by calendar addition (31 January plus
  // one month is the last day of February). Unchanged when the calendar cannot move it.
  Date adjust(DateComponentType component, int offset) const;

  // This date with the given fields replaced, rebuilt leniently from year, month, day, hour,
  // minute and second (day 0 is the last day of the previous month; fractions of a second
  // are dropped). Unchanged when the calendar cannot build it.
  Date adjust(const DateAdjustment& fields) const;

  // A related date (see DateForType). Only `startOfWeek` counts in `calendar`; the others use
  // Calendar::current(). `nearestMinute` and `nearestHour` with a step of zero or less return
  // this date unchanged.
  Date dateFor(const DateForType& type, const Calendar& calendar) const;

  int numberOfDaysInMonth() const;
  // The day of the month of the first day (weekday 1) of this date's week.
  int firstDayOfWeek() const;
  // The day of the month seven calendar days after `firstDayOfWeek()`: the first day of the
  // following week.
  int lastDayOfWeek() const;

  // This date moved by that many calendar days.
  Date add(int days) const;
  // Whole days from the start of this date's day to the start of `date`'s day (0 when the
  // calendar cannot count them).
  int differenceInDaysWithDate(const Date& date) const;
  // Whole hours, or whole days, elapsed from `sinceDate` to this date; nullopt when the
  // calendar cannot count them.
  std::optional<int> getDifferenceInHours(const Date& sinceDate) const;
  std::optional<int> getDifferenceInDays(const Date& sinceDate) const;

  // --- Relative texts -------------------------------------------------------------------

  // This date relative to now in words ("just now", "3 weeks ago", "2 days left"). A text of
  // `strings` replaces the built-in one of its key; built-in texts go through the host's
  // string table (hostLocalizedString). A counted text receives its count in place of each
  // "%.f"; no text is ever used as a printf format.
  std::string toStringWithRelativeTime(const RelativeTimeStrings* strings = nullptr) const;
  // The same with future texts that begin with "in" ("in 2 days").
  std::string toStringWithRelativeTimeFormat(const RelativeTimeStrings* strings = nullptr) const;

 private:
  double seconds_ = 0;
};

}  // namespace talvex

#include "TalvexFramework/core/date/date_comparison_type.h"

#endif  // TALVEXFRAMEWORK_CORE_DATE_DATE_H_
