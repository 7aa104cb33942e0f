// A calendar: a calendar system with the time zone, locale and first weekday it counts in.
// `Calendar::current()` is the user's current calendar that the date operations read at
// each call. Values are plain; the process-wide setting is safe from any thread.
#ifndef TALVEXFRAMEWORK_CORE_DATE_CALENDAR_H_
#define TALVEXFRAMEWORK_CORE_DATE_CALENDAR_H_

#include <optional>
#include <string>
#include <utility>

#include "TalvexFramework/core/date/locale.h"
#include "TalvexFramework/core/date/time_zone.h"

namespace talvex {

class Calendar {
 public:
  // `identifier` is a CLDR calendar name: "gregorian", "iso8601" (weeks begin on Monday),
  // "islamic", "hebrew", ... `firstWeekday` (1 Sunday to 7 Saturday) replaces the locale's.
  Calendar(std::string identifier, TimeZone timeZone, Locale locale, std::optional<int> firstWeekday = std::nullopt)
      : identifier_(std::move(identifier)),
        timeZone_(std::move(timeZone)),
        locale_(std::move(locale)),
        firstWeekday_(firstWeekday) {}

  // The user's current calendar: the calendar system set by `setCurrentIdentifier`
  // ("gregorian" unless set), in TimeZone::current() and Locale::current().
  static Calendar current();
  static void setCurrentIdentifier(std::optional<std::string> identifier);

  const std::string& identifier() const { return identifier_; }
  const TimeZone& timeZone() const { return timeZone_; }
  const Locale& locale() const { return locale_; }
  const std::optional<int>& firstWeekday() const { return firstWeekday_; }

 private:
  std::string identifier_;
  TimeZone timeZone_;
  Locale locale_;
  std::optional<int> firstWeekday_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_CALENDAR_H_
