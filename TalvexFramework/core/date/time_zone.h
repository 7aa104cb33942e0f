// A time zone: a named zone of the time-zone database or a fixed offset from GMT; and the
// system's zone and the process default zone. Values are plain; the process-wide zones are
// safe to read and set from any thread.
#ifndef TALVEXFRAMEWORK_CORE_DATE_TIME_ZONE_H_
#define TALVEXFRAMEWORK_CORE_DATE_TIME_ZONE_H_

#include <optional>
#include <string>
#include <utility>

namespace talvex {

class TimeZone {
 public:
  // The largest offset from GMT, either way, that a fixed zone may have: 18 hours.
  static constexpr int kMaxSecondsFromGMT = 18 * 3600;

  // The zone of the database with that identifier ("Europe/Berlin", "GMT"), or nullopt
  // when the database knows no such zone.
  static std::optional<TimeZone> named(const std::string& identifier);
  // A zone at a fixed number of seconds east of GMT, or nullopt beyond kMaxSecondsFromGMT.
  static std::optional<TimeZone> fixed(int secondsFromGMT);
  static TimeZone gmt();

  // The system's time zone, read at each call (the host machine's, or the one a test set).
  static TimeZone local();
  // The process default time zone: the one given to `setDefault`, else the system's.
  static TimeZone current();
  static void setDefault(std::optional<TimeZone> zone);
  // Replaces what the process sees as the system's time zone (for tests and tools).
  static void setLocal(std::optional<TimeZone> zone);

  // "Europe/Berlin" for a named zone, "GMT+0530" style for a fixed one.
  const std::string& identifier() const { return identifier_; }
  // The fixed offset of a fixed zone; nullopt for a named zone.
  std::optional<int> fixedSecondsFromGMT() const { return fixed_; }
  friend bool operator==(const TimeZone&, const TimeZone&) = default;

 private:
  TimeZone(std::string identifier, std::optional<int> fixed) : identifier_(std::move(identifier)), fixed_(fixed) {}

  std::string identifier_;
  std::optional<int> fixed_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_TIME_ZONE_H_
