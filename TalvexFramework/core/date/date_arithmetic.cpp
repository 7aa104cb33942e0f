// Components, comparison and calendar arithmetic of dates, counted in the user's current calendar.
#include <cmath>
#include <limits>
#include <memory>

#include "TalvexFramework/core/date/date.h"
#include "TalvexFramework/core/date/internal/icu_date_bridge.h"

namespace talvex {
namespace {

using CalendarPtr = std::unique_ptr<icu::Calendar>;

// Builds a fresh ICU calendar from Calendar::current() on each call, so a change to the current
// calendar, zone or locale shows at the next operation. The pointer may be null, which every
// caller handles either directly or through field.
CalendarPtr currentCalendar(const Date& date) { return internal::makeCalendar(Calendar::current(), date); }

// Turns a null calendar or a failed read into nullopt, so callers that go through it need no
// separate null test.
std::optional<int> field(icu::Calendar* calendar, UCalendarDateFields which) {
  if (calendar == nullptr) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  int32_t value = calendar->get(which, status);
  if (U_FAILURE(status)) return std::nullopt;
  return value;
}

// The components that every comparison reads from a date.
struct Components {
  std::optional<int> year, month, day, weekOfYear;
};

// Each field is read separately, so a failure leaves only that member empty; two empty members
// compare equal in the comparisons below. ICU months start at 0, so March (2) is stored as 3.
Components components(const Date& date) {
  CalendarPtr calendar = currentCalendar(date);
  Components c;
  c.year = field(calendar.get(), UCAL_YEAR);
  if (std::optional<int> month = field(calendar.get(), UCAL_MONTH)) c.month = *month + 1;
  c.day = field(calendar.get(), UCAL_DATE);
  c.weekOfYear = field(calendar.get(), UCAL_WEEK_OF_YEAR);
  return c;
}

// Hour maps to the 0 to 23 field. The final return is reached only for a value outside the enum.
UCalendarDateFields icuField(DateComponentType component) {
  switch (component) {
    case DateComponentType::second:
      return UCAL_SECOND;
    case DateComponentType::minute:
      return UCAL_MINUTE;
    case DateComponentType::hour:
      return UCAL_HOUR_OF_DAY;
    case DateComponentType::day:
      return UCAL_DATE;
    case DateComponentType::weekday:
      return UCAL_DAY_OF_WEEK;
    case DateComponentType::nthWeekday:
      return UCAL_DAY_OF_WEEK_IN_MONTH;
    case DateComponentType::week:
      return UCAL_WEEK_OF_YEAR;
    case DateComponentType::month:
      return UCAL_MONTH;
    case DateComponentType::year:
      return UCAL_YEAR;
  }
  return UCAL_SECOND;
}

// A null calendar or a failed add returns the date unchanged, so callers always get a Date back.
Date moved(const Date& date, UCalendarDateFields which, int amount) {
  CalendarPtr calendar = currentCalendar(date);
  if (!calendar) return date;
  UErrorCode status = U_ZERO_ERROR;
  calendar->add(which, amount, status);
  UDate millis = calendar->getTime(status);
  return U_SUCCESS(status) ? internal::fromUDate(millis) : date;
}

// Division that rounds toward negative infinity: -1 / 7 gives -1 where C++ division gives 0, so
// days before day 0 fall in week -1 instead of sharing week 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The week that holds the date, numbered from the calendar's own day count: the number of
// the week's first day divided by seven (all first days share one remainder).
std::optional<std::int64_t> weekNumber(icu::Calendar* calendar) {
  std::optional<int> julianDay = field(calendar, UCAL_JULIAN_DAY);
  std::optional<int> weekday = field(calendar, UCAL_DAY_OF_WEEK);
  if (!julianDay || !weekday) return std::nullopt;
  // Days since the week's first day, 0 to 6. With Monday (2) as first day and a Sunday (1): (1 - 2
  // + 7) % 7 = 6, so the Julian day minus 6 is that Monday.
  int intoWeek = (*weekday - calendar->getFirstDayOfWeek() + 7) % 7;
  return floorDiv(std::int64_t{*julianDay} - intoWeek, 7);
}

// Months crossed from `from` to `to`: the calendar's count of whole months between the
// first days of their months (at noon, which no daylight-saving change skips).
std::optional<std::int64_t> monthsBetween(const Date& from, const Date& to) {
  // One calendar per date; each is moved to the first of its month so that day and time cannot
  // make fieldDifference count one month fewer.
  CalendarPtr a = currentCalendar(from);
  CalendarPtr b = currentCalendar(to);
  if (!a || !b) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  for (icu::Calendar* c : {a.get(), b.get()}) {
    c->set(UCAL_DATE, 1);
    c->set(UCAL_HOUR_OF_DAY, 12);
    c->set(UCAL_MINUTE, 0);
    c->set(UCAL_SECOND, 0);
    c->set(UCAL_MILLISECOND, 0);
  }
  UDate target = b->getTime(status);
  // Resolves the fields just set on a into its time before fieldDifference counts from it. status
  // collects a failure from either getTime call or from the difference.
  a->getTime(status);
  // fieldDifference advances a toward target and returns the whole months passed, which is
  // negative when to is earlier.
  int32_t months = a->fieldDifference(target, UCAL_MONTH, status);
  if (U_FAILURE(status)) return std::nullopt;
  return months;
}

// Saturates instead of overflowing the cast: 9.2e18 lies just under the int64 limit, so larger
// magnitudes give the int64 bounds, and NaN gives 0.
std::int64_t clampedSeconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  constexpr double limit = 9.2e18;
  if (seconds >= limit) return std::numeric_limits<std::int64_t>::max();
  if (seconds <= -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(seconds);  // truncates toward zero
}

}  // namespace

// ICU months run 0 to 11, so one is added to report 1 to 12; every other component is returned as
// ICU gives it.
std::optional<int> Date::component(DateComponentType component) const {
  CalendarPtr calendar = currentCalendar(*this);
  std::optional<int> value = field(calendar.get(), icuField(component));
  if (value && component == DateComponentType::month) ++*value;
  return value;
}

bool Date::compare(const DateComparisonType& comparison) const {
  using Kind = DateComparisonType::Kind;
  // Each call of components builds new calendars, so every lambda reads both dates in the current
  // calendar at the time of the call.
  auto sameDay = [this](const Date& other) {
    Components a = components(*this), b = components(other);
    return a.year == b.year && a.month == b.month && a.day == b.day;
  };
  // Week numbers repeat every year, so the two dates must also lie less than 604,800 seconds
  // (seven days) apart to count as the same week.
  auto sameWeek = [this](const Date& other) {
    return components(*this).weekOfYear == components(other).weekOfYear &&
           std::fabs(timeIntervalSinceReferenceDate() - other.timeIntervalSinceReferenceDate()) < 604800;
  };
  auto sameMonth = [this](const Date& other) {
    Components a = components(*this), b = components(other);
    return a.year == b.year && a.month == b.month;
  };
  auto sameYear = [this](const Date& other) { return components(*this).year == components(other).year; };
  // earlier and later are both true when the two dates are equal.
  auto earlier = [this](const Date& other) { return !(*this > other); };
  auto later = [this](const Date& other) { return !(*this < other); };

  switch (comparison.kind()) {
    case Kind::isSameDay:
      return sameDay(comparison.date());
    case Kind::isSameWeek:
      return sameWeek(comparison.date());
    case Kind::isSameMonth:
      return sameMonth(comparison.date());
    case Kind::isSameYear:
      return sameYear(comparison.date());
    case Kind::isEarlier:
      return earlier(comparison.date());
    case Kind::isLater:
      return later(comparison.date());
    case Kind::isToday:
      return sameDay(now());
    case Kind::isTomorrow:
      // The relative kinds move now() by calendar units before comparing, so isTomorrow on 31
      // January compares with 1 February.
      return sameDay(moved(now(), UCAL_DATE, 1));
    case Kind::isYesterday:
      return sameDay(moved(now(), UCAL_DATE, -1));
    case Kind::isThisWeek:
      return sameWeek(now());
    case Kind::isNextWeek:
      return sameWeek(moved(now(), UCAL_WEEK_OF_YEAR, 1));
    case Kind::isLastWeek:
      return sameWeek(moved(now(), UCAL_WEEK_OF_YEAR, -1));
    case Kind::isThisMonth:
      return sameMonth(now());
    case Kind::isNextMonth:
      return sameMonth(moved(now(), UCAL_MONTH, 1));
    case Kind::isLastMonth:
      return sameMonth(moved(now(), UCAL_MONTH, -1));
    case Kind::isThisYear:
      return sameYear(now());
    case Kind::isNextYear:
      return sameYear(moved(now(), UCAL_YEAR, 1));
    case Kind::isLastYear:
      return sameYear(moved(now(), UCAL_YEAR, -1));
    case Kind::isInTheFuture:
      return later(now());
    case Kind::isInThePast:
      return earlier(now());
    case Kind::isWeekday:
      // Defined as the negation of isWeekend, so a date whose weekday cannot be read counts as a
      // weekday.
      return !compare(DateComparisonType::isWeekend());
    case Kind::isWeekend: {
      CalendarPtr calendar = currentCalendar(*this);
      std::optional<int> weekday = field(calendar.get(), UCAL_DAY_OF_WEEK);
      if (!weekday) return false;
      // With ICU's weekday range 1 (Sunday) to 7 (Saturday), lower is 1 and upper - lower is 7, so
      // only Sunday and Saturday count as the weekend.
      int lower = calendar->getMinimum(UCAL_DAY_OF_WEEK);
      int upper = calendar->getMaximum(UCAL_DAY_OF_WEEK) + 1;  // exclusive
      return *weekday == lower || *weekday == upper - lower;
    }
  }
  return false;
}

std::int64_t Date::since(const Date& date, DateComponentType component) const {
  // The raw difference in whole seconds, saturated. Minutes and hours divide it with truncation
  // toward zero, so -119 seconds is -1 minute.
  std::int64_t seconds = clampedSeconds(timeIntervalSinceReferenceDate() - date.timeIntervalSinceReferenceDate());
  switch (component) {
    case DateComponentType::second:
      return seconds;
    case DateComponentType::minute:
      return seconds / 60;
    case DateComponentType::hour:
      return seconds / 3600;
    case DateComponentType::month:
      // Months count calendar boundaries, not elapsed time; a calendar failure gives 0.
      return monthsBetween(date, *this).value_or(0);
    default:
      break;
  }
  CalendarPtr mine = currentCalendar(*this);
  CalendarPtr theirs = currentCalendar(date);
  if (!mine || !theirs) return 0;
  switch (component) {
    case DateComponentType::day:
    case DateComponentType::weekday: {
      // Julian day numbers count calendar days in the calendar's zone, so 23:59 to 00:01 the next
      // day differs by one.
      std::optional<int> a = field(mine.get(), UCAL_JULIAN_DAY), b = field(theirs.get(), UCAL_JULIAN_DAY);
      return a && b ? std::int64_t{*a} - *b : 0;
    }
    case DateComponentType::nthWeekday: {
      // Each weekday comes round once in seven days.
      std::optional<int> a = field(mine.get(), UCAL_JULIAN_DAY), b = field(theirs.get(), UCAL_JULIAN_DAY);
      // Counts the multiples of seven crossed between the two Julian day numbers; floorDiv keeps
      // the count right for negative day numbers.
      return a && b ? floorDiv(*a, 7) - floorDiv(*b, 7) : 0;
    }
    case DateComponentType::week: {
      // Weeks crossed: the difference of two week numbers, each built from the calendar's first
      // weekday.
      std::optional<std::int64_t> a = weekNumber(mine.get()), b = weekNumber(theirs.get());
      return a && b ? *a - *b : 0;
    }
    case DateComponentType::year: {
      // The extended year continues through era changes, so years on either side of an era
      // boundary still subtract correctly.
      std::optional<int> a = field(mine.get(), UCAL_EXTENDED_YEAR), b = field(theirs.get(), UCAL_EXTENDED_YEAR);
      return a && b ? std::int64_t{*a} - *b : 0;
    }
    default:
      return 0;
  }
}

Date Date::adjust(DateComponentType component, int offset) const { return moved(*this, icuField(component), offset); }

Date Date::adjust(const DateAdjustment& fields) const {
  CalendarPtr calendar = currentCalendar(*this);
  if (!calendar) return *this;
  UErrorCode status = U_ZERO_ERROR;
  // Era and year are read and set back so that the rebuild stays in the same year. A failure in
  // any of these reads returns the date unchanged.
  int era = calendar->get(UCAL_ERA, status);
  int year = calendar->get(UCAL_YEAR, status);
  int month = calendar->get(UCAL_MONTH, status);
  int day = calendar->get(UCAL_DATE, status);
  int hour = calendar->get(UCAL_HOUR_OF_DAY, status);
  int minute = calendar->get(UCAL_MINUTE, status);
  int second = calendar->get(UCAL_SECOND, status);
  if (U_FAILURE(status)) return *this;
  // The caller's month is 1-based; ICU's month is 0-based.
  if (fields.month) month = *fields.month - 1;
  if (fields.day) day = *fields.day;
  if (fields.hour) hour = *fields.hour;
  if (fields.minute) minute = *fields.minute;
  if (fields.second) second = *fields.second;
  // clear resets every field, so milliseconds are dropped. Leniency lets out-of-range values roll
  // over: day 0 becomes the last day of the previous month, and minute 60 becomes the next hour.
  calendar->clear();
  calendar->setLenient(true);
  calendar->set(UCAL_ERA, era);
  calendar->set(UCAL_YEAR, year);
  calendar->set(UCAL_MONTH, month);
  calendar->set(UCAL_DATE, day);
  calendar->set(UCAL_HOUR_OF_DAY, hour);
  calendar->set(UCAL_MINUTE, minute);
  calendar->set(UCAL_SECOND, second);
  UDate millis = calendar->getTime(status);
  return U_SUCCESS(status) ? internal::fromUDate(millis) : *this;
}

Date Date::dateFor(const DateForType& type, const Calendar& calendarArgument) const {
  using Kind = DateForType::Kind;
  switch (type.kind()) {
    case Kind::nearestMinute:
    case Kind::nearestHour: {
      std::int64_t step = type.step();
      if (step <= 0) return *this;  // no multiple to round to
      bool minutes = type.kind() == Kind::nearestMinute;
      std::optional<int> value = component(minutes ? DateComponentType::minute : DateComponentType::hour);
      if (!value) return *this;
      // Rounds half up to a multiple of step. Minute 37 with step 15 gives (37 + 7) / 15 * 15 =
      // 30. Minute 53 gives 60, which the lenient rebuild turns into minute 0 of the next hour.
      int rounded = static_cast<int>((*value + step / 2) / step * step);
      // Rounding to the hour also sets the minute to 0; seconds are kept in both cases.
      return minutes ? adjust({.minute = rounded}) : adjust({.hour = rounded, .minute = 0});
    }
    case Kind::startOfDay:
      return adjust({.hour = 0, .minute = 0, .second = 0});
    case Kind::endOfDay:
      return adjust({.hour = 23, .minute = 59, .second = 59});
    case Kind::startOfWeek: {
      // Only this case uses the calendar argument, so that calendar's first weekday and zone
      // decide where the week begins.
      CalendarPtr calendar = internal::makeCalendar(calendarArgument, *this);
      if (!calendar) return *this;
      UErrorCode status = U_ZERO_ERROR;
      // This is the week-numbering year, not the calendar year. A 1 January that lies in the last
      // week of the previous year yields that earlier year, so the rebuild lands in the right
      // week.
      int yearForWeek = calendar->get(UCAL_YEAR_WOY, status);
      int week = calendar->get(UCAL_WEEK_OF_YEAR, status);
      if (U_FAILURE(status)) return *this;
      calendar->clear();
      calendar->set(UCAL_YEAR_WOY, yearForWeek);
      calendar->set(UCAL_WEEK_OF_YEAR, week);
      // After clear, setting the week and its first weekday yields that day at 00:00 in the
      // calendar's zone.
      calendar->set(UCAL_DAY_OF_WEEK, calendar->getFirstDayOfWeek());
      UDate millis = calendar->getTime(status);
      return U_SUCCESS(status) ? internal::fromUDate(millis) : *this;
    }
    case Kind::endOfWeek: {
      std::optional<int> weekday = component(DateComponentType::weekday);
      // With weekdays 1 to 7, add(7 - weekday) moves forward to weekday 7 at the same time of day;
      // a date already on weekday 7 stays put.
      return weekday ? add(7 - *weekday) : *this;
    }
    case Kind::startOfMonth:
      return adjust({.hour = 0, .minute = 0, .second = 0, .day = 1});
    case Kind::endOfMonth: {
      // The month is 1-based here. For March, month + 1 is 4 and day 0, which the lenient rebuild
      // turns into 31 March at 00:00:00.
      int month = component(DateComponentType::month).value_or(0);
      return adjust({.hour = 0, .minute = 0, .second = 0, .day = 0, .month = month + 1});
    }
    case Kind::tomorrow:
      return add(1);
    case Kind::yesterday:
      return add(-1);
  }
  return *this;
}

int Date::numberOfDaysInMonth() const {
  CalendarPtr calendar = currentCalendar(*this);
  if (!calendar) return 0;
  UErrorCode status = U_ZERO_ERROR;
  // The largest day of this date's month, for example 29 for a leap-year February in the gregorian
  // calendar.
  int days = calendar->getActualMaximum(UCAL_DATE, status);
  return U_SUCCESS(status) ? days : 0;
}

// Both count whole calendar days, never 86,400-second steps, so a daylight-saving change
// inside the week cannot move the answer to a neighbouring day.
int Date::firstDayOfWeek() const {
  // Steps back weekday - 1 calendar days to reach weekday 1; a Wednesday (4) goes back three days.
  std::optional<int> weekday = component(DateComponentType::weekday);
  if (!weekday) return 0;
  return add(-(*weekday - 1)).component(DateComponentType::day).value_or(0);
}

int Date::lastDayOfWeek() const {
  std::optional<int> weekday = component(DateComponentType::weekday);
  if (!weekday) return 0;
  // Reaches the same weekday 1 as firstDayOfWeek, then moves seven calendar days forward.
  return add(-(*weekday - 1)).add(7).component(DateComponentType::day).value_or(0);
}

Date Date::add(int days) const { return moved(*this, UCAL_DATE, days); }

// The sign is the reverse of since: the result is positive when date is later than this date. A
// null calendar gives 0 through field.
int Date::differenceInDaysWithDate(const Date& date) const {
  CalendarPtr mine = currentCalendar(*this);
  CalendarPtr theirs = currentCalendar(date);
  std::optional<int> a = field(mine.get(), UCAL_JULIAN_DAY), b = field(theirs.get(), UCAL_JULIAN_DAY);
  return a && b ? *b - *a : 0;
}

namespace {

std::optional<int> elapsed(const Date& from, const Date& to, UCalendarDateFields unit) {
  CalendarPtr calendar = currentCalendar(from);
  // The second calendar is built only to check that to can be placed in the current calendar;
  // fieldDifference then counts from the first calendar.
  if (!calendar || !currentCalendar(to)) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // fieldDifference counts whole units from from to to in the calendar's zone; with the
  // hour-of-day field it counts elapsed hours across days.
  int32_t count = calendar->fieldDifference(internal::toUDate(to), unit, status);
  if (U_FAILURE(status)) return std::nullopt;
  return count;
}

}  // namespace

std::optional<int> Date::getDifferenceInHours(const Date& sinceDate) const {
  return elapsed(sinceDate, *this, UCAL_HOUR_OF_DAY);
}

std::optional<int> Date::getDifferenceInDays(const Date& sinceDate) const {
  return elapsed(sinceDate, *this, UCAL_DATE);
}

}  // namespace talvex
