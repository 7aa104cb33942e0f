// Parsing and formatting of dates: named and custom patterns, the .NET layout, formatter
// styles and the names of a date's parts.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include <unicode/dtfmtsym.h>
#include <unicode/rbnf.h>
#include <unicode/regex.h>
#include <unicode/smpdtfmt.h>

#include "TalvexFramework/core/date/date.h"
#include "TalvexFramework/core/date/internal/date_format_pattern.h"
#include "TalvexFramework/core/date/internal/formatter_cache.h"
#include "TalvexFramework/core/date/internal/icu_date_bridge.h"

namespace talvex {
namespace internal {

// Each kind maps to a Unicode date-field pattern, and `custom` returns the caller's text
// unchanged. `dotNet` has no pattern because it is read and written by hand, so callers must
// handle it before dereferencing the result, as `fromString` and `toString` do.
std::optional<std::string> pattern(const DateFormatType& format) {
  using Kind = DateFormatType::Kind;
  switch (format.kind()) {
    case Kind::isoYear:
      return "yyyy";
    case Kind::isoYearMonth:
      return "yyyy-MM";
    case Kind::isoDate:
      return "yyyy-MM-dd";
    case Kind::isoDateTime:
      return "yyyy-MM-dd'T'HH:mmZ";
    case Kind::isoDateTimeSec:
      return "yyyy-MM-dd'T'HH:mm:ssZ";
    case Kind::isoDateTimeMilliSec:
      return "yyyy-MM-dd'T'HH:mm:ss.SSSZ";
    case Kind::dotNet:
      return std::nullopt;
    case Kind::rss:
      return "EEE, d MMM yyyy HH:mm:ss ZZZ";
    case Kind::altRSS:
      return "d MMM yyyy HH:mm:ss ZZZ";
    case Kind::httpHeader:
      return "EEE, dd MM yyyy HH:mm:ss ZZZ";
    case Kind::standard:
      return "EEE MMM dd HH:mm:ss Z yyyy";
    case Kind::custom:
      return format.customPattern();
  }
  return std::nullopt;
}

}  // namespace internal

namespace {

// "/Date(1714557600000+0200)/", with or without backslashes before the slashes, anywhere in the text.
// Instants before 1970 have a minus sign before their digits, as the writer below gives them.
const icu::RegexPattern* dotNetPattern() {
  // The pattern is compiled once, on first use, by a static initializer. If that compile fails,
  // the pointer stays null for the life of the process and every .NET parse fails.
  static const icu::RegexPattern* compiled = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    icu::RegexPattern* p = icu::RegexPattern::compile(
        internal::toUnicode(R"(\\?/Date\((-?\d+)(([+-]\d{2})(\d{2}))?\)\\?/)"), 0, parseError, status);
    return U_SUCCESS(status) ? p : nullptr;
  }();
  return compiled;
}

// Only the first match in the text counts, and only its millisecond digits in group 1 are read.
// The offset groups are matched but never read, so "/Date(1714557600000+0200)/" gives 1714557600
// seconds since 1970.
std::optional<Date> parseDotNet(std::string_view text) {
  const icu::RegexPattern* p = dotNetPattern();
  if (p == nullptr) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString input = internal::toUnicode(text);
  std::unique_ptr<icu::RegexMatcher> matcher(p->matcher(input, status));
  // When no match is found, the result is nullopt. Any text before or after the match is allowed.
  if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
  std::string digits = internal::toUtf8(matcher->group(1, status));
  if (U_FAILURE(status)) return std::nullopt;
  // Digits that do not fit a 64-bit count (or are not ASCII digits) name no instant.
  std::int64_t millis = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), millis);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // The milliseconds are divided by 1000 because `Date` counts seconds.
  return Date::fromTimeIntervalSince1970(static_cast<double>(millis) / 1000.0);
}

std::string formatDotNet(const Date& date) {
  // The instant is rounded to whole milliseconds. The 9.2e18 bound keeps the value inside the long
  // long range used by the cast below, and a non-finite or larger value gives empty text.
  double millis = std::round(date.timeIntervalSince1970() * 1000.0);
  if (!std::isfinite(millis) || std::fabs(millis) >= 9.2e18) return {};
  int hours = 0;
  // The written offset is the current default zone's offset at the present instant, truncated to
  // whole hours. +5:30 gives 19800000 ms, hence 5 and "+0500". -3:30 gives -3 and "-0300". If the
  // zone cannot be built or queried, "+0000" is written.
  std::unique_ptr<icu::TimeZone> zone = internal::toIcuTimeZone(TimeZone::current());
  if (zone) {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(internal::toUDate(Date::now()), false, raw, dst, status);
    if (U_SUCCESS(status)) hours = (raw + dst) / 1000 / 3600;
  }
  char text[64];
  std::snprintf(text, sizeof text, "/Date(%lld%c%02d00)/", static_cast<long long>(millis), hours < 0 ? '-' : '+',
                std::abs(hours));
  return text;
}

// One ordinal formatter per locale identifier is kept for the process, and all of them are used
// under one mutex. When creation fails, the entry is reset and plain digits are returned, so a
// later call with that locale tries again.
std::string ordinal(int value, const Locale& locale) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<icu::RuleBasedNumberFormat>> formatters;
  std::lock_guard lock(mutex);
  auto& formatter = formatters[locale.identifier()];
  if (!formatter) {
    UErrorCode status = U_ZERO_ERROR;
    formatter = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_ORDINAL, internal::toIcuLocale(locale), status);
    if (U_FAILURE(status)) {
      formatter.reset();
      return std::to_string(value);
    }
  }
  icu::UnicodeString out;
  formatter->format(static_cast<int32_t>(value), out);
  return internal::toUtf8(out);
}

// The locale's name at `position` (0-based) of the weekday or month list, or the empty text.
std::string nameAt(DateStyleType style, int position) {
  using Symbols = icu::DateFormatSymbols;
  std::string result;
  // The names come from the symbols of the cached `standard` pattern formatter for the current
  // zone and locale. A formatter that is not a SimpleDateFormat leaves the result empty.
  internal::withFormatter(*internal::pattern(DateFormatType::standard()), TimeZone::current(), Locale::current(),
                          [&](icu::DateFormat& formatter) {
                            auto* simple = dynamic_cast<icu::SimpleDateFormat*>(&formatter);
                            if (simple == nullptr) return;
                            const Symbols* symbols = simple->getDateFormatSymbols();
                            int32_t count = 0;
                            const icu::UnicodeString* names = nullptr;
                            int first = 0;  // ICU's weekday lists keep an empty entry before Sunday
                            switch (style) {
                              case DateStyleType::weekday:
                                names = symbols->getWeekdays(count, Symbols::FORMAT, Symbols::WIDE), first = 1;
                                break;
                              case DateStyleType::shortWeekday:
                                names = symbols->getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED), first = 1;
                                break;
                              case DateStyleType::veryShortWeekday:
                                names = symbols->getWeekdays(count, Symbols::FORMAT, Symbols::NARROW), first = 1;
                                break;
                              case DateStyleType::month:
                                names = symbols->getMonths(count, Symbols::FORMAT, Symbols::WIDE);
                                break;
                              case DateStyleType::shortMonth:
                                names = symbols->getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED);
                                break;
                              case DateStyleType::veryShortMonth:
                                names = symbols->getMonths(count, Symbols::FORMAT, Symbols::NARROW);
                                break;
                              default:
                                return;
                            }
                            // Weekday 1 (Sunday) becomes position 0 and index 1 of the weekday
                            // list, while month 1 stays at index 0. A negative or too-large
                            // position leaves the result empty.
                            int index = first + position;
                            if (names == nullptr || position < 0 || index >= count) return;
                            result = internal::toUtf8(names[index]);
                          });
  return result;
}

}  // namespace

// Empty text fails at once. .NET text is parsed before any zone is resolved, because its digits
// already name an instant. Other formats fail when the zone cannot be resolved, and otherwise use
// the cached formatter for that pattern, zone and locale.
std::optional<Date> Date::fromString(std::string_view text, const DateFormatType& format, const TimeZoneType& timeZone,
                                     const Locale& locale) {
  if (text.empty()) return std::nullopt;
  if (format.kind() == DateFormatType::Kind::dotNet) return parseDotNet(text);
  std::optional<TimeZone> zone = internal::resolve(timeZone);
  if (!zone) return std::nullopt;
  std::string source(text);
  // A trailing 'Z' in RSS text is rewritten so the ZZZ field can read it: "... 12:00:00 Z" becomes
  // "... 12:00:00 GMT". `back()` is safe here because empty text has already returned.
  if ((format.kind() == DateFormatType::Kind::rss || format.kind() == DateFormatType::Kind::altRSS) &&
      source.back() == 'Z') {
    source.pop_back();
    source += "GMT";
  }
  icu::UnicodeString input = internal::toUnicode(source);
  std::optional<Date> result;
  internal::withFormatter(*internal::pattern(format), *zone, locale, [&](icu::DateFormat& formatter) {
    icu::ParsePosition position(0);
    UDate millis = formatter.parse(input, position);
    // A parse counts only when ICU reports no error and consumed the whole input, so trailing text
    // makes it fail.
    if (position.getErrorIndex() < 0 && position.getIndex() == input.length()) result = internal::fromUDate(millis);
  });
  return result;
}

// If the zone cannot be resolved, for example a custom offset out of range, the result is empty
// text.
std::string Date::toString(const DateFormatType& format, const TimeZoneType& timeZone, const Locale& locale) const {
  if (format.kind() == DateFormatType::Kind::dotNet) return formatDotNet(*this);
  std::optional<TimeZone> zone = internal::resolve(timeZone);
  if (!zone) return {};
  std::string result;
  internal::withFormatter(*internal::pattern(format), *zone, locale, [&](icu::DateFormat& formatter) {
    icu::UnicodeString out;
    formatter.format(internal::toUDate(*this), out);
    result = internal::toUtf8(out);
  });
  return result;
}

// The formatter for this style pair, relative flag, zone and locale is created once and then
// reused. If it cannot be created, the result stays empty.
std::string Date::toString(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle, bool isRelative,
                           const TimeZone& timeZone, const Locale& locale) const {
  std::string result;
  internal::withFormatter(dateStyle, timeStyle, isRelative, timeZone, locale, [&](icu::DateFormat& formatter) {
    icu::UnicodeString out;
    formatter.format(internal::toUDate(*this), out);
    result = internal::toUtf8(out);
  });
  return result;
}

// The four formatter styles use the same style for the date and the time, and they write in the
// local zone rather than the default zone. The names and the ordinal use the current locale.
std::string Date::toString(DateStyleType style) const {
  switch (style) {
    case DateStyleType::short_:
      return toString(DateFormatterStyle::short_, DateFormatterStyle::short_, false, TimeZone::local(),
                      Locale::current());
    case DateStyleType::medium:
      return toString(DateFormatterStyle::medium, DateFormatterStyle::medium, false, TimeZone::local(),
                      Locale::current());
    case DateStyleType::long_:
      return toString(DateFormatterStyle::long_, DateFormatterStyle::long_, false, TimeZone::local(),
                      Locale::current());
    case DateStyleType::full:
      return toString(DateFormatterStyle::full, DateFormatterStyle::full, false, TimeZone::local(), Locale::current());
    case DateStyleType::ordinalDay: {
      std::optional<int> day = component(DateComponentType::day);
      // A day that cannot be read gives empty text.
      return day ? ordinal(*day, Locale::current()) : std::string();
    }
    case DateStyleType::weekday:
    case DateStyleType::shortWeekday:
    case DateStyleType::veryShortWeekday: {
      std::optional<int> weekday = component(DateComponentType::weekday);
      // The 1-based component is shifted to the 0-based position that `nameAt` expects.
      return weekday ? nameAt(style, *weekday - 1) : std::string();
    }
    case DateStyleType::month:
    case DateStyleType::shortMonth:
    case DateStyleType::veryShortMonth: {
      std::optional<int> month = component(DateComponentType::month);
      return month ? nameAt(style, *month - 1) : std::string();
    }
  }
  return {};
}

}  // namespace talvex
