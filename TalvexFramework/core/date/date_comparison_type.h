// The questions `Date::compare` answers about a date: against another date, or against now.
// A plain value: copy it freely, use it from any thread.
#ifndef TALVEXFRAMEWORK_CORE_DATE_DATE_COMPARISON_TYPE_H_
#define TALVEXFRAMEWORK_CORE_DATE_DATE_COMPARISON_TYPE_H_

#include "TalvexFramework/core/date/date.h"

namespace talvex {

class DateComparisonType {
 public:
  enum class Kind {
    isSameDay,
    isSameWeek,
    isSameMonth,
    isSameYear,
    isEarlier,
    isLater,  // carry a date
    isToday,
    isTomorrow,
    isYesterday,
    isThisWeek,
    isNextWeek,
    isLastWeek,
    isThisMonth,
    isNextMonth,
    isLastMonth,
    isThisYear,
    isNextYear,
    isLastYear,
    isInTheFuture,
    isInThePast,
    isWeekday,
    isWeekend,
  };

  // Same week: the same week-of-year number and less than seven days apart.
  static DateComparisonType isSameDay(Date as) { return {Kind::isSameDay, as}; }
  static DateComparisonType isSameWeek(Date as) { return {Kind::isSameWeek, as}; }
  static DateComparisonType isSameMonth(Date as) { return {Kind::isSameMonth, as}; }
  static DateComparisonType isSameYear(Date as) { return {Kind::isSameYear, as}; }
  // Not after `than` (an equal date is earlier, and later too).
  static DateComparisonType isEarlier(Date than) { return {Kind::isEarlier, than}; }
  // Not before `than`.
  static DateComparisonType isLater(Date than) { return {Kind::isLater, than}; }

  static DateComparisonType isToday() { return {Kind::isToday}; }
  static DateComparisonType isTomorrow() { return {Kind::isTomorrow}; }
  static DateComparisonType isYesterday() { return {Kind::isYesterday}; }
  static DateComparisonType isThisWeek() { return {Kind::isThisWeek}; }
  static DateComparisonType isNextWeek() { return {Kind::isNextWeek}; }
  static DateComparisonType isLastWeek() { return {Kind::isLastWeek}; }
  static DateComparisonType isThisMonth() { return {Kind::isThisMonth}; }
  static DateComparisonType isNextMonth() { return {Kind::isNextMonth}; }
  static DateComparisonType isLastMonth() { return {Kind::isLastMonth}; }
  static DateComparisonType isThisYear() { return {Kind::isThisYear}; }
  static DateComparisonType isNextYear() { return {Kind::isNextYear}; }
  static DateComparisonType isLastYear() { return {Kind::isLastYear}; }
  static DateComparisonType isInTheFuture() { return {Kind::isInTheFuture}; }
  static DateComparisonType isInThePast() { return {Kind::isInThePast}; }
  // Weekend: the calendar's first and last weekday numbers (Sunday and Saturday).
  static DateComparisonType isWeekday() { return {Kind::isWeekday}; }
  static DateComparisonType isWeekend() { return {Kind::isWeekend}; }

  Kind kind() const { return kind_; }
  // The date of the six kinds that carry one; the reference date for the others.
  Date date() const { return date_; }

 private:
  DateComparisonType(Kind kind, Date date = Date()) : kind_(kind), date_(date) {}

  Kind kind_;
  Date date_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_DATE_COMPARISON_TYPE_H_
