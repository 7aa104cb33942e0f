// Shared by the date tests: a fixture that pins the user's settings (locale, zones, calendar,
// "now", host strings) so that no test depends on the machine, and helpers to build instants.
#ifndef TESTS_CORE_DATE_TEST_SUPPORT_H_
#define TESTS_CORE_DATE_TEST_SUPPORT_H_

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include "TalvexFramework/core/date/date.h"
#include "TalvexFramework/core/date/host_localized_string.h"

namespace talvex::testing {

// The instant of a wall-clock time in the named zone (Gregorian), seconds exact.
inline Date wallClock(const char* zone, int year, int month, int day, int hour = 0, int minute = 0, double second = 0) {
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(zone), status);
  calendar.clear();
  calendar.set(year, month - 1, day, hour, minute, 0);
  UDate millis = calendar.getTime(status);
  EXPECT_TRUE(U_SUCCESS(status));
  return Date::fromTimeIntervalSince1970(millis / 1000.0 + second);
}

inline Date utc(int year, int month, int day, int hour = 0, int minute = 0, double second = 0) {
  return wallClock("UTC", year, month, day, hour, minute, second);
}

class DateTest : public ::testing::Test {
 protected:
  static constexpr const char* kZone = "Europe/Berlin";

  void SetUp() override { useSettings("en_US", kZone); }

  void TearDown() override {
    Locale::setCurrent(std::nullopt);
    TimeZone::setLocal(std::nullopt);
    TimeZone::setDefault(std::nullopt);
    Calendar::setCurrentIdentifier(std::nullopt);
    Date::setNowProvider({});
    setHostStringLookup({});
  }

  // The user's locale, and one zone as both the system's and the process default.
  static void useSettings(const char* locale, const char* zone) {
    Locale::setCurrent(Locale(locale));
    TimeZone::setLocal(*TimeZone::named(zone));
    TimeZone::setDefault(*TimeZone::named(zone));
    Calendar::setCurrentIdentifier("gregorian");
  }

  static void setNow(Date now) {
    Date::setNowProvider([now] { return now; });
  }

  // A wall-clock time in the fixture's zone.
  static Date local(int year, int month, int day, int hour = 0, int minute = 0, double second = 0) {
    return wallClock(kZone, year, month, day, hour, minute, second);
  }
};

}  // namespace talvex::testing

#endif  // TESTS_CORE_DATE_TEST_SUPPORT_H_
