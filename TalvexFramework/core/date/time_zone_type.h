// Which time zone a format or parse operation of `Date` uses.
// A plain value: copy it freely, use it from any thread.
#ifndef TALVEXFRAMEWORK_CORE_DATE_TIME_ZONE_TYPE_H_
#define TALVEXFRAMEWORK_CORE_DATE_TIME_ZONE_TYPE_H_

namespace talvex {

class TimeZoneType {
 public:
  enum class Kind {
    local,     // the system's time zone (TimeZone::local()), read at each call
    default_,  // the process default time zone (TimeZone::current()), read at each call
    utc,       // a fixed zone at 0 seconds from GMT
    custom,    // a fixed zone at `secondsFromGMT()` seconds east of GMT
  };

  static TimeZoneType local() { return TimeZoneType(Kind::local, 0); }
  static TimeZoneType default_() { return TimeZoneType(Kind::default_, 0); }
  static TimeZoneType utc() { return TimeZoneType(Kind::utc, 0); }
  // Offsets beyond 18 hours either way name no time zone: operations given one refuse it
  // (no date from parsing, an empty text from formatting).
  static TimeZoneType custom(int secondsFromGMT) { return TimeZoneType(Kind::custom, secondsFromGMT); }

  Kind kind() const { return kind_; }
  int secondsFromGMT() const { return seconds_; }

 private:
  TimeZoneType(Kind kind, int seconds) : kind_(kind), seconds_(seconds) {}

  Kind kind_;
  int seconds_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_TIME_ZONE_TYPE_H_
