// Formatter styles and the named ways of writing one date (`Date::toString(style)`).
#ifndef TALVEXFRAMEWORK_CORE_DATE_DATE_STYLE_TYPE_H_
#define TALVEXFRAMEWORK_CORE_DATE_DATE_STYLE_TYPE_H_

namespace talvex {

// The platform formatter's date and time styles (trailing underscores mark C++ keywords).
enum class DateFormatterStyle { none, short_, medium, long_, full };

enum class DateStyleType {
  short_,            // date and time, both in the short formatter style
  medium,            // ... medium style
  long_,             // ... long style
  full,              // ... full style
  ordinalDay,        // the day of the month as an ordinal number ("1st")
  weekday,           // the locale's weekday name: full,
  shortWeekday,      // abbreviated,
  veryShortWeekday,  // or narrow
  month,             // the locale's month name: full,
  shortMonth,        // abbreviated,
  veryShortMonth,    // or narrow
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_DATE_STYLE_TYPE_H_
