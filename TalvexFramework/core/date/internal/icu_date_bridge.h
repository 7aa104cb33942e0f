// Internal: the ICU objects behind the date values. Not installed; .cpp files and tests only.
#ifndef TALVEXFRAMEWORK_CORE_DATE_INTERNAL_ICU_DATE_BRIDGE_H_
#define TALVEXFRAMEWORK_CORE_DATE_INTERNAL_ICU_DATE_BRIDGE_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "TalvexFramework/core/date/date.h"

namespace talvex::internal {

inline UDate toUDate(const Date& date) { return date.timeIntervalSince1970() * 1000.0; }
inline Date fromUDate(UDate millis) { return Date::fromTimeIntervalSince1970(millis / 1000.0); }

icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUtf8(const icu::UnicodeString& text);

icu::Locale toIcuLocale(const Locale& locale);
std::unique_ptr<icu::TimeZone> toIcuTimeZone(const TimeZone& zone);

// The zone a TimeZoneType names at this moment; nullopt for a custom offset beyond 18 hours.
std::optional<TimeZone> resolve(const TimeZoneType& type);

// A new ICU calendar for `calendar`, set to `date`; null when ICU cannot build it or the
// date lies outside what it can represent.
std::unique_ptr<icu::Calendar> makeCalendar(const Calendar& calendar, const Date& date);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_CORE_DATE_INTERNAL_ICU_DATE_BRIDGE_H_
