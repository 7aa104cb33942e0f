// Test entry shared by every area binary: each process gets a temporary app home,
// the source tree's resources folder as the framework bundle and a cipher key of its own.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/app/module_list.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/font.h"
#include "platform/ui/font_manager.h"
#include "platform/ui/hit_testing.h"
#include "support/test_environment.h"

namespace {

std::filesystem::path g_appHome;

std::filesystem::path g_bundle;

// Ends every test: see unregisterBundleFonts().
class FontRegistrationReset final : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { talvex::testing::unregisterBundleFonts(); }
};

}  // namespace

namespace talvex::testing {

const std::filesystem::path& appHome() { return g_appHome; }

void unregisterBundleFonts() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(g_bundle, ec)) {
    const auto extension = entry.path().extension();
    if (extension != ".otf" && extension != ".ttf") continue;
    auto bytes = platform::foundation::FileManager::contents(entry.path(), std::uintmax_t{16} << 20);
    auto font = bytes ? platform::graphics::CGFont::make(*bytes) : nullptr;
    if (font) platform::ui::CTFontManagerUnregisterGraphicsFont(*font, nullptr);
  }
}

}  // namespace talvex::testing

int main(int argc, char** argv) {
  // The process's folder holds its app home. A death test's child runs this entry again and dies
  // without cleaning up, so its home goes in the folder of the process that started it, which
  // removes the whole folder when it ends.
  const char* inherited = std::getenv("TALVEX_TEST_FOLDER");
  const bool ownsFolder = inherited == nullptr;
  std::filesystem::path folder;
  if (!ownsFolder) {
    folder = inherited;
  } else {
    std::string templ = (std::filesystem::temp_directory_path() / "talvex-test-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) return 2;
    folder = templ;
    setenv("TALVEX_TEST_FOLDER", templ.c_str(), 1);
  }
  std::string home = (folder / "home-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) return 2;
  g_appHome = home;
  setenv("TALVEX_APP_HOME", home.c_str(), 1);
  setenv("TALVEX_BUNDLE_DIR", TALVEX_TEST_BUNDLE_DIR, 0);
  setenv("TALVEX_CIPHER_KEY", talvex::testing::kTestCipherKey, 1);
  setenv("TALVEX_SERVICES_KEY", "test-services-key", 1);
  // The tests choose the authorities they trust themselves.
  unsetenv("TALVEX_CA_FILE");
  // Death tests re-execute the binary, which is safe with worker threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The step engines open module screens by name; the entry registers them once per process.
  talvex::registerModuleScreens();
  ::testing::InitGoogleTest(&argc, argv);
  g_bundle = std::getenv("TALVEX_BUNDLE_DIR");
  ::testing::UnitTest::GetInstance()->listeners().Append(new FontRegistrationReset);
  // A tap or keystroke that no user could make fails the test that made it.
  platform::ui::setImpossibleInputHandler([](const std::string& message) { ADD_FAILURE() << message; });
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(ownsFolder ? folder : g_appHome, ec);
  return rc;
}
