// One calendar component of a date, as read by `Date::component`, counted by `Date::since`
// and moved by `Date::adjust`.
#ifndef TALVEXFRAMEWORK_CORE_DATE_DATE_COMPONENT_TYPE_H_
#define TALVEXFRAMEWORK_CORE_DATE_DATE_COMPONENT_TYPE_H_

namespace talvex {

enum class DateComponentType {
  second,
  minute,
  hour,        // hour of the day, 0 to 23
  day,         // day of the month
  weekday,     // 1 to 7; 1 is Sunday in the Gregorian calendar, whatever the first weekday
  nthWeekday,  // which occurrence of that weekday in the month
  week,        // week of the year
  month,       // 1 to 12 in the Gregorian calendar
  year,
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_DATE_COMPONENT_TYPE_H_
