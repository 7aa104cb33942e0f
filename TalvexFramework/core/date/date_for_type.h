// The related dates that `Date::dateFor` derives from a date.
// A plain value: copy it freely, use it from any thread.
#ifndef TALVEXFRAMEWORK_CORE_DATE_DATE_FOR_TYPE_H_
#define TALVEXFRAMEWORK_CORE_DATE_DATE_FOR_TYPE_H_

namespace talvex {

class DateForType {
 public:
  enum class Kind {
    nearestMinute,  // the minute rounded to the nearest multiple of `step()`
    nearestHour,    // the hour rounded to the nearest multiple of `step()`, minute 0
    startOfDay,
    endOfDay,
    startOfWeek,
    endOfWeek,
    startOfMonth,
    endOfMonth,
    tomorrow,
    yesterday,
  };

  // A step of zero or less rounds to nothing: `dateFor` returns the date unchanged.
  static DateForType nearestMinute(int minute) { return DateForType(Kind::nearestMinute, minute); }
  static DateForType nearestHour(int hour) { return DateForType(Kind::nearestHour, hour); }
  static DateForType startOfDay() { return DateForType(Kind::startOfDay); }
  static DateForType endOfDay() { return DateForType(Kind::endOfDay); }
  static DateForType startOfWeek() { return DateForType(Kind::startOfWeek); }
  static DateForType endOfWeek() { return DateForType(Kind::endOfWeek); }
  static DateForType startOfMonth() { return DateForType(Kind::startOfMonth); }
  static DateForType endOfMonth() { return DateForType(Kind::endOfMonth); }
  static DateForType tomorrow() { return DateForType(Kind::tomorrow); }
  static DateForType yesterday() { return DateForType(Kind::yesterday); }

  Kind kind() const { return kind_; }
  // The rounding step of `nearestMinute` and `nearestHour`; 0 for the other kinds.
  int step() const { return step_; }

 private:
  explicit DateForType(Kind kind, int step = 0) : kind_(kind), step_(step) {}

  Kind kind_;
  int step_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_DATE_FOR_TYPE_H_
