/*
 * Checks the framework's bundled fonts by reading the font files from the source resources folder,
 * parsing them with CGFont and calling registerFrameworkFonts. Registration lasts for the whole
 * process, so TearDown unregisters both bundle fonts after each test by parsing them again from
 * the source folder. Registration failures show up only as lines printed to stdout, so the tests
 * capture stdout around each registration call and compare the text.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/font.h"
#include "platform/ui/font.h"
#include "platform/ui/font_manager.h"
#include "scoped_bundle.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using platform::foundation::Data;
using platform::foundation::FileManager;
using platform::graphics::CGFont;

// Far above the bundle's fonts.
constexpr std::uintmax_t kFontFileLimit = 16u << 20;

// The source resources folder (test main sets it before any test runs).
const fs::path& sourceBundle() {
  static const fs::path path = std::getenv("TALVEX_BUNDLE_DIR");
  return path;
}

std::shared_ptr<const CGFont> bundleFont(const char* file) {
  // When contents yields nothing, no parse is tried and the result is null, so callers that
  // dereference it need the file to be present in the source folder.
  auto bytes = FileManager::contents(sourceBundle() / file, kFontFileLimit);
  return bytes ? CGFont::make(*bytes) : nullptr;
}

// Font registration lasts for the process; each test leaves none of the bundle's fonts behind.
class FontsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* file : {"GE-Flow-Regular.otf", "Cairo-Regular.ttf"}) {
      // The fonts are parsed afresh from the source folder, not from a bundle a test changed, and
      // no error is asked for, so a font that was never registered is passed over the same way.
      platform::ui::CTFontManagerUnregisterGraphicsFont(*bundleFont(file), nullptr);
    }
  }
  // Failures print rather than return, so the captured text is the only result the tests can
  // check; an empty string means every font registered.
  static std::string registerCapturingOutput() {
    ::testing::internal::CaptureStdout();
    registerFrameworkFonts();
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(FontsTest, BundleFilesCarryTheirNames) {
  auto geFlow = bundleFont("GE-Flow-Regular.otf");
  ASSERT_NE(geFlow, nullptr);
  EXPECT_EQ(geFlow->familyName(), "GE Flow");
  EXPECT_EQ(geFlow->fullName(), "GE Flow Regular");
  EXPECT_EQ(geFlow->postScriptName(), "GEFlow-Regular");
  auto cairo = bundleFont("Cairo-Regular.ttf");
  ASSERT_NE(cairo, nullptr);
  EXPECT_EQ(cairo->familyName(), "Cairo");
  EXPECT_EQ(cairo->postScriptName(), "Cairo-Regular");
}

TEST_F(FontsTest, DamagedBytesAreNoFont) {
  Data good = *FileManager::contents(sourceBundle() / "Cairo-Regular.ttf", kFontFileLimit);
  std::vector<Data> cases = {{},
                             platform::foundation::dataFromText("OTTO"),
                             platform::foundation::dataFromText("wOFFxxxxxxxxxxxxxxxxxxxxxxxxx"),
                             Data(good.begin(), good.begin() + 40),  // directory, tables cut off
                             Data(good.begin(), good.end() - 30)};   // name strings cut off
  Data noName = good;
  noName[0x1C + 3] = 'x';  // the 'name' record renamed: no name table
  cases.push_back(noName);
  noName[4] = 0xFF;  // and more table records than the file holds
  cases.push_back(noName);
  // Each case is labelled with its index, so a failure shows which damaged input was still
  // accepted as a font.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(CGFont::make(cases[i]), nullptr) << "case " << i;
}

TEST_F(FontsTest, RegistrationMakesTheNamesKnownAndASecondOneFails) {
  // The first registration in a clean process prints nothing.
  EXPECT_EQ(registerCapturingOutput(), "");
  // Family, full and PostScript names all resolve after one registration.
  for (const char* name : {"GE Flow", "GEFlow-Regular", "Cairo", "Cairo Regular", "Cairo-Regular"}) {
    EXPECT_TRUE(platform::ui::UIFont::named(name, 14)) << name;
  }
  // A second registration fails once per font, one line each, with the already-registered error.
  EXPECT_EQ(registerCapturingOutput(),
            "Failed to register font: The font 'GEFlow-Regular' is already registered. "
            "(CTFontManagerErrorDomain error 105)\n"
            "Failed to register font: The font 'Cairo-Regular' is already registered. "
            "(CTFontManagerErrorDomain error 105)\n");
  // The failed second attempt leaves the first registration usable.
  EXPECT_TRUE(platform::ui::UIFont::named("Cairo", 14));
}

TEST_F(FontsTest, MissingOrDamagedFileIsReportedAndTheOtherStillRegisters) {
  testing::ScopedBundle bundle;
  // With Cairo gone from the scoped bundle only one failure line is printed, while GE Flow still
  // registers, as the next lines show.
  fs::remove(bundle.path() / "Cairo-Regular.ttf");
  EXPECT_EQ(registerCapturingOutput(), "Failed to register font\n");
  platform::ErrorPtr error;
  // GE Flow is already registered, so registering it again fails; Cairo was not, so it registers
  // from the source folder.
  EXPECT_FALSE(platform::ui::CTFontManagerRegisterGraphicsFont(*bundleFont("GE-Flow-Regular.otf"), &error));
  EXPECT_TRUE(platform::ui::CTFontManagerRegisterGraphicsFont(*bundleFont("Cairo-Regular.ttf"), nullptr));
  // Unregisters both fonts so the second pass starts from none.
  TearDown();

  // Overwriting GE Flow with text makes it unparseable, and with Cairo still missing both fonts
  // now fail.
  std::ofstream(bundle.path() / "GE-Flow-Regular.otf") << "not a font";
  EXPECT_EQ(registerCapturingOutput(), "Failed to register font\nFailed to register font\n");
}

}  // namespace
}  // namespace talvex
