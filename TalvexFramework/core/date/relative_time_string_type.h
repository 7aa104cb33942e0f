// The texts of `Date::toStringWithRelativeTime` and `Date::toStringWithRelativeTimeFormat`,
// one per rung of the ladder and direction. Counted keys (seconds..., minutes..., hours...,
// days..., weeks..., months..., years...) hold a template whose "%.f" receives the count;
// the others (now..., one...) are returned as they stand.
#ifndef TALVEXFRAMEWORK_CORE_DATE_RELATIVE_TIME_STRING_TYPE_H_
#define TALVEXFRAMEWORK_CORE_DATE_RELATIVE_TIME_STRING_TYPE_H_

#include <string>
#include <unordered_map>

namespace talvex {

enum class RelativeTimeStringType {
  nowPast,
  nowFuture,
  secondsPast,
  secondsFuture,
  oneMinutePast,
  oneMinuteFuture,
  minutesPast,
  minutesFuture,
  oneHourPast,
  oneHourFuture,
  hoursPast,
  hoursFuture,
  oneDayPast,
  oneDayFuture,
  daysPast,
  daysFuture,
  oneWeekPast,
  oneWeekFuture,
  weeksPast,
  weeksFuture,
  oneMonthPast,
  oneMonthFuture,
  monthsPast,
  monthsFuture,
  oneYearPast,
  oneYearFuture,
  yearsPast,
  yearsFuture,
};

// The caller's replacement texts, by key.
using RelativeTimeStrings = std::unordered_map<RelativeTimeStringType, std::string>;

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_RELATIVE_TIME_STRING_TYPE_H_
