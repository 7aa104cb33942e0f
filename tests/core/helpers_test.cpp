/*
 * Tests three helpers. The first converts Arabic-Indic and Extended Arabic-Indic digits to ASCII
 * digits. The second turns a server date-time into a day-month-year display date. The third
 * deletes a named image from the app's documents folder. The date tests pin the exact accepted
 * input format and check that the device's time zone and calendar leave the day unchanged. The
 * delete tests check that only a plain file name directly inside the documents folder is removed
 * and that a missing file is silently ignored.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "TalvexFramework/core/helpers/image_helpers.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "platform/foundation/app_home.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

TEST(EnglishDigits, ConvertsEveryArabicDigitAndKeepsTheRest) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"٠١٢٣", "0123"},  // leading zero survives
      {"0123", "0123"},
      {"٤5۶7", "4567"},  // Arabic-Indic, ASCII and Extended mixed, order kept
      {"٠١٢٣٤٥٦٧٨٩", "0123456789"},
      {"۰۱۲۳۴۵۶۷۸۹", "0123456789"},
      {"code ١٢ab", "code 12ab"},  // letters and spaces unchanged
      {"१२", "१२"},                // other scripts' digits unchanged
      {"١\xCC\x81", "١\xCC\x81"},  // a digit carrying a combining mark is another character
      {"", ""},
  };
  // Each failure names the input that produced it.
  for (const auto& c : cases) EXPECT_EQ(convertedToEnglishDigits(c.text), c.expected) << c.text;
}

TEST(DisplayDate, ServerDateTimeBecomesDayMonthYear) {
  // The date part is reordered as DD-MM-YYYY and the time is dropped. 23:59:59 must not roll over
  // to the next day, and 2024-02-29 is accepted as a real leap day.
  EXPECT_EQ(convertedToDisplayDate("1990-07-14T23:59:59"), "14-07-1990");
  EXPECT_EQ(convertedToDisplayDate("2031-01-01T00:00:00"), "01-01-2031");
  EXPECT_EQ(convertedToDisplayDate("2024-02-29T12:00:00"), "29-02-2024");
}

TEST(DisplayDate, AnythingElseIsNoDate) {
  // The rejected inputs are a date alone, the reversed order, a zone suffix, a space separator,
  // fractional seconds, 29 February of a non-leap year, month 13 and free text.
  for (const char* text : {"", "1990-07-14", "14-07-1990", "1990-07-14T23:59:59Z", "1990-07-14 23:59:59",
                           "1990-07-14T23:59:59.123", "2023-02-29T00:00:00", "1990-13-01T00:00:00", "not a date"}) {
    EXPECT_FALSE(convertedToDisplayDate(text).has_value()) << text;
  }
}

TEST(DisplayDate, DeviceSettingsNeitherDropNorShiftTheDay) {
  // A device in Samoa, which skipped 30 December 2011, set to Arabic with the Islamic calendar.
  std::unique_ptr<icu::TimeZone> savedZone(icu::TimeZone::createDefault());
  // The defaults are saved here and restored before any check runs, so the changed zone and locale
  // cannot leak into later tests.
  const icu::Locale savedLocale = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Pacific/Apia"));
  icu::Locale::setDefault(icu::Locale("ar_EG@calendar=islamic"), status);
  auto skippedDay = convertedToDisplayDate("2011-12-30T00:30:00");
  auto plainDay = convertedToDisplayDate("1990-07-14T23:30:00");
  // release() passes ownership of the saved zone back to ICU's default. The status from setDefault
  // is not checked.
  icu::TimeZone::adoptDefault(savedZone.release());
  icu::Locale::setDefault(savedLocale, status);
  // Getting 30-12-2011 back means the day is taken from the text itself, not from a local time in
  // the default zone and calendar.
  EXPECT_EQ(skippedDay, "30-12-2011");
  EXPECT_EQ(plainDay, "14-07-1990");
}

class DeleteImageTest : public ::testing::Test {
 protected:
  // Each test works inside the real documents directory that the helper resolves names against.
  void SetUp() override { documents_ = platform::foundation::documentsDirectory(); }
  // Writes a three-byte file and returns its path, so callers can check it afterwards.
  fs::path put(const fs::path& path) {
    std::ofstream(path) << "png";
    return path;
  }
  fs::path documents_;
};

TEST_F(DeleteImageTest, DeletesOnlyTheNamedFileOnce) {
  put(documents_ / "faceImage.png");
  put(documents_ / "frontImage");
  ImageHelpers::deleteImage("faceImage.png");
  EXPECT_FALSE(fs::exists(documents_ / "faceImage.png"));
  EXPECT_TRUE(fs::exists(documents_ / "frontImage"));
  ImageHelpers::deleteImage("faceImage.png");  // already gone: nothing happens
  ImageHelpers::deleteImage("backImage");      // never existed
  EXPECT_TRUE(fs::exists(documents_ / "frontImage"));
}

TEST_F(DeleteImageTest, RefusesNamesThatLeaveTheDocumentsFolder) {
  const fs::path outside = put(documents_.parent_path() / "outside.png");
  fs::create_directories(documents_ / "sub");
  put(documents_ / "sub" / "inner.png");
  // The names cover a parent escape, both dot entries, an empty name, a name with a folder part,
  // an absolute path outside the folder, and a name cut by an embedded NUL. The length 5 keeps the
  // '\0' inside that string. None of these may delete anything.
  for (std::string name : {std::string("../outside.png"), std::string(".."), std::string("."), std::string(""),
                           std::string("sub/inner.png"), outside.string(), std::string("sub\0x", 5)}) {
    ImageHelpers::deleteImage(name);
  }
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(documents_ / "sub" / "inner.png"));
  // Names such as "." or "" must not remove the documents folder itself.
  EXPECT_TRUE(fs::is_directory(documents_));
}

}  // namespace
}  // namespace talvex
