// The relative-time texts of a date: a ladder from seconds to years, in English words that
// the host may translate through its own string table or replace per key.
#include <cmath>
#include <cstdio>
#include <string_view>

#include "TalvexFramework/core/date/date.h"
#include "TalvexFramework/core/date/host_localized_string.h"

namespace talvex {
namespace {

using Key = RelativeTimeStringType;

// Built-in English texts for a key. The two texts match for every past key and differ only for
// future ones, such as "%.f days left" against "in %.f days".
struct Texts {
  const char* countdown;  // toStringWithRelativeTime
  const char* phrase;     // toStringWithRelativeTimeFormat
};

// Each text returned here is also the key passed to the host's string table, so a host translates
// by the exact English text. Counted keys carry "%.f" for `fill`.
Texts builtIn(Key key) {
  switch (key) {
    case Key::nowPast:
      return {"just now", "just now"};
    case Key::nowFuture:
      return {"few seconds left", "in few seconds left"};
    case Key::secondsPast:
      return {"%.f seconds ago", "%.f seconds ago"};
    case Key::secondsFuture:
      return {"%.f seconds left", "in %.f seconds"};
    case Key::oneMinutePast:
      return {"1 minute ago", "1 minute ago"};
    case Key::oneMinuteFuture:
      return {"1 minute left", "in 1 minute"};
    case Key::minutesPast:
      return {"%.f minutes ago", "%.f minutes ago"};
    case Key::minutesFuture:
      return {"%.f minutes left", "in %.f minutes"};
    case Key::oneHourPast:
      return {"last hour", "last hour"};
    case Key::oneHourFuture:
      return {"1 hour left", "in 1 hour"};
    case Key::hoursPast:
      return {"%.f hours ago", "%.f hours ago"};
    case Key::hoursFuture:
      return {"%.f hours left", "in %.f hours"};
    case Key::oneDayPast:
      return {"yesterday", "yesterday"};
    case Key::oneDayFuture:
      return {"1 day left", "in 1 day"};
    case Key::daysPast:
      return {"%.f days ago", "%.f days ago"};
    case Key::daysFuture:
      return {"%.f days left", "in %.f days"};
    case Key::oneWeekPast:
      return {"last week", "last week"};
    case Key::oneWeekFuture:
      return {"1 week left", "in 1 week"};
    case Key::weeksPast:
      return {"%.f weeks ago", "%.f weeks ago"};
    case Key::weeksFuture:
      return {"%.f weeks left", "in %.f weeks"};
    case Key::oneMonthPast:
      return {"last month", "last month"};
    case Key::oneMonthFuture:
      return {"1 month left", "in 1 month"};
    case Key::monthsPast:
      return {"%.f months ago", "%.f months ago"};
    case Key::monthsFuture:
      return {"%.f months left", "in %.f months"};
    case Key::oneYearPast:
      return {"last year", "last year"};
    case Key::oneYearFuture:
      return {"1 year left", "in 1 year"};
    case Key::yearsPast:
      return {"%.f years ago", "%.f years ago"};
    case Key::yearsFuture:
      return {"%.f years left", "in %.f years"};
  }
  // Reached only for a value outside the listed enumerators; the empty text is then what the host
  // lookup receives.
  return {"", ""};
}

// The key the ladder chose. Its count is absent for the now and one keys, whose text is returned
// without filling.
struct Rung {
  Key key;
  std::optional<double> count;  // present for counted keys
};

// Each unit is rounded from the one before it, not from the raw seconds. For example, 5400 s gives
// m=90 and h=round(1.5)=2, so the result is hoursPast with count 2. Likewise 3599 s gives m=60 and
// then h=1, so the result is oneHourPast.
Rung choose(const Date& date) {
  Date now = Date::now();
  double difference = now.timeIntervalSince1970() - date.timeIntervalSince1970();
  // A date exactly equal to now is not in the past, so it takes the future key (nowFuture).
  bool past = difference > 0;
  auto pick = [past](Key ifPast, Key ifFuture) { return past ? ifPast : ifFuture; };
  double s = std::fabs(difference);
  if (s < 10) return {pick(Key::nowPast, Key::nowFuture), std::nullopt};
  // The count is the raw seconds, for example 42.7; `fill` writes it rounded as "43".
  if (s < 60) return {pick(Key::secondsPast, Key::secondsFuture), s};
  double m = std::round(s / 60);
  if (m == 1) return {pick(Key::oneMinutePast, Key::oneMinuteFuture), std::nullopt};
  if (m < 60) return {pick(Key::minutesPast, Key::minutesFuture), m};
  double h = std::round(m / 60);
  if (h == 1) return {pick(Key::oneHourPast, Key::oneHourFuture), std::nullopt};
  if (h < 24) return {pick(Key::hoursPast, Key::hoursFuture), h};
  // Days come from rounded hours: 36 hours gives d=round(1.5)=2, so the result is daysPast with
  // count 2 rather than yesterday.
  double d = std::round(h / 24);
  if (d == 1) return {pick(Key::oneDayPast, Key::oneDayFuture), std::nullopt};
  if (d < 7) return {pick(Key::daysPast, Key::daysFuture), d};
  // Reads the clock again and drops the sign of `since`, since the direction is already set by
  // `past`.
  auto count = [&](DateComponentType unit) { return static_cast<double>(std::llabs(date.since(Date::now(), unit))); };
  // Weeks and months count calendar boundaries, and a date a week or a month away can lie in the
  // same calendar week or month: a count of 0 gives way to the next smaller unit.
  auto weeks = [&]() -> Rung {
    bool one = date.compare(past ? DateComparisonType::isLastWeek() : DateComparisonType::isNextWeek());
    if (one) return {pick(Key::oneWeekPast, Key::oneWeekFuture), std::nullopt};
    const double n = count(DateComponentType::week);
    // Falls back to days with d, for example "9 days ago", or "30 days ago" when reached from the
    // month branch.
    if (n == 0) return {pick(Key::daysPast, Key::daysFuture), d};
    return {pick(Key::weeksPast, Key::weeksFuture), n};
  };
  if (d < 28) return weeks();
  // Months are tried only for a date in the current year; any other date goes straight to the year
  // keys.
  if (date.compare(DateComparisonType::isThisYear())) {
    bool one = date.compare(past ? DateComparisonType::isLastMonth() : DateComparisonType::isNextMonth());
    if (one) return {pick(Key::oneMonthPast, Key::oneMonthFuture), std::nullopt};
    const double n = count(DateComponentType::month);
    // A month count of 0 drops to the week logic, which may in turn fall back to days.
    if (n == 0) return weeks();
    return {pick(Key::monthsPast, Key::monthsFuture), n};
  }
  bool one = date.compare(past ? DateComparisonType::isLastYear() : DateComparisonType::isNextYear());
  if (one) return {pick(Key::oneYearPast, Key::oneYearFuture), std::nullopt};
  return {pick(Key::yearsPast, Key::yearsFuture), count(DateComponentType::year)};
}

// Every "%.f" of the template receives the count, written without decimals; the rest of the
// text is copied as it stands, so a host's text can never act as a format.
std::string fill(const std::string& text, double count) {
  constexpr std::string_view token = "%.f";
  char number[64];
  // "%.0f" rounds to the nearest whole number: 12.6 gives "13".
  std::snprintf(number, sizeof number, "%.0f", count);
  std::string out;
  std::size_t from = 0;
  // Each occurrence is replaced in turn: "in %.f days" with 3 gives "in 3 days". A text without
  // the token is copied whole by the final append.
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, from)) {
    out.append(text, from, at - from);
    out += number;
    from = at + token.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

// A caller's text for the chosen key wins and is used as given; only the built-in text goes
// through the host lookup. Either text is filled when the rung has a count, and "%.f" in a text
// for an uncounted key stays literal.
std::string relativeText(const Date& date, const RelativeTimeStrings* strings, bool phrase) {
  Rung rung = choose(date);
  std::string text;
  // The default iterator is only a placeholder for the null case; the `&&` below never compares
  // it.
  auto given = strings != nullptr ? strings->find(rung.key) : RelativeTimeStrings::const_iterator();
  if (strings != nullptr && given != strings->end()) {
    text = given->second;
  } else {
    Texts texts = builtIn(rung.key);
    text = hostLocalizedString(phrase ? texts.phrase : texts.countdown);
  }
  return rung.count ? fill(text, *rung.count) : text;
}

}  // namespace

// Uses the countdown texts ("3 days left").
std::string Date::toStringWithRelativeTime(const RelativeTimeStrings* strings) const {
  return relativeText(*this, strings, false);
}

// Uses the phrase texts ("in 3 days").
std::string Date::toStringWithRelativeTimeFormat(const RelativeTimeStrings* strings) const {
  return relativeText(*this, strings, true);
}

}  // namespace talvex
