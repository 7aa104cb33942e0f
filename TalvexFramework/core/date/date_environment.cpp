// The process-wide settings that the date operations read at each call, and the ICU bridge.
#include <cmath>
#include <cstdio>
#include <mutex>

#include <unicode/simpletz.h>

#include "TalvexFramework/core/date/calendar.h"
#include "TalvexFramework/core/date/internal/icu_date_bridge.h"
#include "TalvexFramework/core/date/locale.h"
#include "TalvexFramework/core/date/time_zone.h"

namespace talvex {
namespace {

// ICU calendars hold instants within about 5.8 million years of 1970; beyond that it clamps.
constexpr double kMaxMillis = 1.8e17;

// Each optional left empty means no override, and the getters below then fall back to ICU's
// default locale, the host zone, the local zone or "gregorian". All four fields are read and
// written only while `mutex` is held.
struct Settings {
  std::mutex mutex;
  std::optional<Locale> locale;
  std::optional<TimeZone> localZone;
  std::optional<TimeZone> defaultZone;
  std::optional<std::string> calendarIdentifier;
};

// Because this is a function-local static, the settings are built on first use, whatever order
// other statics start up in.
Settings& settings() {
  static Settings instance;
  return instance;
}

}  // namespace

// The lock is held only while the override is read, and the inner scope releases it before ICU's
// default locale is read.
Locale Locale::current() {
  {
    Settings& s = settings();
    std::lock_guard lock(s.mutex);
    if (s.locale) return *s.locale;
  }
  return Locale(icu::Locale::getDefault().getName());
}

// Passing nullopt clears the override, so later calls fall back to ICU's default locale again.
void Locale::setCurrent(std::optional<Locale> locale) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  s.locale = std::move(locale);
}

// ICU answers an identifier it does not know with its unknown zone rather than null, so both
// results are rejected. The zone that is returned keeps the caller's text and has no fixed offset.
std::optional<TimeZone> TimeZone::named(const std::string& identifier) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(internal::toUnicode(identifier)));
  if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
  return TimeZone(identifier, std::nullopt);
}

// Offsets outside the range give nullopt. Names carry a sign and zero-padded hours and minutes,
// plus seconds only when they are nonzero: -19800 gives "GMT-0530", 3723 gives "GMT+010203", and 0
// gives plain "GMT".
std::optional<TimeZone> TimeZone::fixed(int secondsFromGMT) {
  if (secondsFromGMT < -kMaxSecondsFromGMT || secondsFromGMT > kMaxSecondsFromGMT) return std::nullopt;
  if (secondsFromGMT == 0) return TimeZone("GMT", 0);
  int magnitude = std::abs(secondsFromGMT);
  char name[32];
  int h = magnitude / 3600, m = magnitude / 60 % 60, sec = magnitude % 60;
  if (sec != 0) {
    std::snprintf(name, sizeof name, "GMT%c%02d%02d%02d", secondsFromGMT < 0 ? '-' : '+', h, m, sec);
  } else {
    std::snprintf(name, sizeof name, "GMT%c%02d%02d", secondsFromGMT < 0 ? '-' : '+', h, m);
  }
  return TimeZone(name, secondsFromGMT);
}

// The dereference holds because an offset of zero always passes the range check in `fixed`.
TimeZone TimeZone::gmt() { return *fixed(0); }

// With no override, the host zone is detected again on each call. If nothing is detected, or
// `named` rejects the host's identifier, GMT is used instead.
TimeZone TimeZone::local() {
  {
    Settings& s = settings();
    std::lock_guard lock(s.mutex);
    if (s.localZone) return *s.localZone;
  }
  std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  if (host) host->getID(id);
  std::optional<TimeZone> zone = named(internal::toUtf8(id));
  return zone ? *zone : gmt();
}

// Lookup order is the default override, then `local()`, which checks the local override before the
// host zone.
TimeZone TimeZone::current() {
  {
    Settings& s = settings();
    std::lock_guard lock(s.mutex);
    if (s.defaultZone) return *s.defaultZone;
  }
  return local();
}

void TimeZone::setDefault(std::optional<TimeZone> zone) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  s.defaultZone = std::move(zone);
}

void TimeZone::setLocal(std::optional<TimeZone> zone) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  s.localZone = std::move(zone);
}

// The identifier is copied out under the lock, and the lock is released before
// `TimeZone::current()` and `Locale::current()` run. Each of them locks the same non-recursive
// mutex.
Calendar Calendar::current() {
  std::string identifier = "gregorian";
  {
    Settings& s = settings();
    std::lock_guard lock(s.mutex);
    if (s.calendarIdentifier) identifier = *s.calendarIdentifier;
  }
  return Calendar(identifier, TimeZone::current(), Locale::current());
}

void Calendar::setCurrentIdentifier(std::optional<std::string> identifier) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  s.calendarIdentifier = std::move(identifier);
}

namespace internal {

icu::UnicodeString toUnicode(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::Locale toIcuLocale(const Locale& locale) { return icu::Locale::createCanonical(locale.identifier().c_str()); }

// A fixed-offset zone becomes a SimpleTimeZone whose offset is in milliseconds, so +3600 seconds
// becomes 3600000. A named zone is looked up by its identifier.
std::unique_ptr<icu::TimeZone> toIcuTimeZone(const TimeZone& zone) {
  if (std::optional<int> fixed = zone.fixedSecondsFromGMT()) {
    return std::make_unique<icu::SimpleTimeZone>(*fixed * 1000, toUnicode(zone.identifier()));
  }
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(zone.identifier())));
}

// Each kind maps to a zone. Only `custom` can give nullopt, when its offset is outside the range
// `fixed` accepts.
std::optional<TimeZone> resolve(const TimeZoneType& type) {
  switch (type.kind()) {
    case TimeZoneType::Kind::local:
      return TimeZone::local();
    case TimeZoneType::Kind::default_:
      return TimeZone::current();
    case TimeZoneType::Kind::utc:
      return TimeZone::gmt();
    case TimeZoneType::Kind::custom:
      return TimeZone::fixed(type.secondsFromGMT());
  }
  return std::nullopt;
}

// Null is returned for a non-finite or out-of-range instant, for a calendar keyword ICU rejects,
// and for a failed creation or time set. The calendar system is chosen through the locale's
// "calendar" keyword, and the released zone pointer is handed to createInstance.
std::unique_ptr<icu::Calendar> makeCalendar(const Calendar& calendar, const Date& date) {
  UDate millis = toUDate(date);
  if (!std::isfinite(millis) || std::fabs(millis) > kMaxMillis) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = toIcuLocale(calendar.locale());
  locale.setKeywordValue("calendar", calendar.identifier().c_str(), status);
  if (U_FAILURE(status)) return nullptr;
  std::unique_ptr<icu::Calendar> result(
      icu::Calendar::createInstance(toIcuTimeZone(calendar.timeZone()).release(), locale, status));
  if (U_FAILURE(status) || !result) return nullptr;
  // A first weekday outside 1 to 7 is ignored, and the locale's own first day is kept.
  if (std::optional<int> first = calendar.firstWeekday(); first && *first >= 1 && *first <= 7) {
    result->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(*first));
  }
  result->setTime(millis, status);
  if (U_FAILURE(status)) return nullptr;
  return result;
}

}  // namespace internal
}  // namespace talvex
