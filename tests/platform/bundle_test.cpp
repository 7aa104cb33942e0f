/*
 * Tests Bundle against folders built on disk: string settings from Info.json, resource files found
 * by name, extension, subfolder and localization without leaving the bundle folder, hex colours
 * from Colors.json, and lookup by identifier among registered search locations. The fixture builds
 * a fresh tree for each test under the test environment's app home, in a folder named after the
 * running test, so tests never share files. Each test opens a bundle with Bundle::atPath and
 * checks what its queries return.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/bundle.h"
#include "platform/foundation/file_manager.h"
#include "support/test_environment.h"

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

// Parent folders are created first because std::ofstream does not create directories. The
// temporary stream is closed at the end of the statement, so the file is complete before the next
// call.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the current test, so each test gets its own tree, and remove_all
    // clears whatever an earlier run left there.
    root_ = talvex::testing::appHome() / "bundles" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    // Bundle "one" holds a string and a number setting, colours in 8-digit, 6-digit, 5-digit and
    // non-string form, a localized strings file, a font in a subfolder and a file with no
    // extension. Bundle "two" holds only an identifier. secret.txt lies outside both bundles for
    // the escape checks.
    writeText(root_ / "one" / "Info.json", R"({"CFBundleIdentifier": "com.example.one", "SDK_VERSION": "2.1.0",
                                               "Number": 3})");
    writeText(root_ / "one" / "Colors.json",
              R"({"primaryColor": "#FF000080", "textColor": "#00FF00", "bad": "#12345", "notText": 1})");
    writeText(root_ / "one" / "en.lproj" / "enLocalizable.strings", "");
    writeText(root_ / "one" / "Fonts" / "Cairo-Regular.ttf", "");
    writeText(root_ / "one" / "README", "");
    writeText(root_ / "two" / "Info.json", R"({"CFBundleIdentifier": "com.example.two"})");
    writeText(root_ / "secret.txt", "");
  }
  fs::path root_;
};

TEST_F(BundleTest, InfoSettingsAreTexts) {
  auto bundle = Bundle::atPath(root_ / "one");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->bundleIdentifier(), "com.example.one");
  EXPECT_EQ(bundle->object("SDK_VERSION"), "2.1.0");
  // Only string values count as settings, so the number 3 yields nothing, and keys match
  // case-sensitively.
  EXPECT_FALSE(bundle->object("Number").has_value());
  EXPECT_FALSE(bundle->object("sdk_version").has_value());

  // An Info.json that does not parse still gives a bundle, because the folder exists, but that
  // bundle has no identifier. A folder that does not exist gives no bundle at all.
  writeText(root_ / "broken" / "Info.json", "{");
  auto broken = Bundle::atPath(root_ / "broken");
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->bundleIdentifier().has_value());
  EXPECT_FALSE(Bundle::atPath(root_ / "absent"));
}

TEST_F(BundleTest, ResourcesByNameExtensionFolderAndLocalization) {
  auto bundle = Bundle::atPath(root_ / "one");
  ASSERT_TRUE(bundle);
  // With localization "en" the lookup searches en.lproj. Without a localization, or with another
  // one, the file is not found.
  EXPECT_EQ(bundle->url("enLocalizable", "strings", "", "en"), root_ / "one" / "en.lproj" / "enLocalizable.strings");
  EXPECT_FALSE(bundle->url("enLocalizable", "strings", "", "ar").has_value());
  EXPECT_FALSE(bundle->url("enLocalizable", "strings").has_value());
  EXPECT_EQ(bundle->url("Cairo-Regular", "ttf", "Fonts"), root_ / "one" / "Fonts" / "Cairo-Regular.ttf");
  // An empty extension matches a file whose name has no extension.
  EXPECT_EQ(bundle->url("README", ""), root_ / "one" / "README");
  // Names that would leave the bundle find nothing, even where a file exists.
  EXPECT_FALSE(bundle->url("../secret", "txt").has_value());
  EXPECT_FALSE(bundle->url("secret", "txt", "..").has_value());
  EXPECT_FALSE(bundle->url("secret", "txt", "", "../x").has_value());
  EXPECT_FALSE(bundle->url("secret", "txt", root_.string()).has_value());
}

TEST_F(BundleTest, NamedColours) {
  auto bundle = Bundle::atPath(root_ / "one");
  ASSERT_TRUE(bundle);
  // In the 8-digit form the last pair is alpha: 0x80 = 128, so alpha is 128/255.
  auto primary = bundle->color("primaryColor");
  ASSERT_TRUE(primary);
  EXPECT_DOUBLE_EQ(primary->red, 1.0);
  EXPECT_DOUBLE_EQ(primary->green, 0.0);
  EXPECT_NEAR(primary->alpha, 128 / 255.0, 1e-12);
  // The 6-digit form gets alpha 1.
  EXPECT_EQ(bundle->color("textColor"), (ui::UIColor{0, 1, 0, 1}));
  EXPECT_FALSE(bundle->color("bad").has_value());
  EXPECT_FALSE(bundle->color("notText").has_value());
  EXPECT_FALSE(bundle->color("missing").has_value());
  // Bundle "two" has no Colors.json, so every colour lookup in it fails.
  EXPECT_FALSE(Bundle::atPath(root_ / "two")->color("primaryColor").has_value());
}

TEST_F(BundleTest, LookupByIdentifierChecksTheInfo) {
  // Locations are tried in order. "absent" does not exist, "one" names a different identifier in
  // its Info.json, and "two" matches.
  Bundle::setSearchLocations("com.example.two", {root_ / "absent", root_ / "one", root_ / "two"});
  auto two = Bundle::withIdentifier("com.example.two");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->bundlePath(), root_ / "two");

  // A location is accepted only if its Info.json names the identifier asked for. An identifier
  // with no registered locations finds nothing.
  Bundle::setSearchLocations("com.example.one", {root_ / "two"});
  EXPECT_FALSE(Bundle::withIdentifier("com.example.one"));
  EXPECT_FALSE(Bundle::withIdentifier("com.example.unknown"));
}

}  // namespace
}  // namespace platform::foundation
