/*
 * Checks how the framework finds and caches its resource bundle, reads settings from the
 * environment and from Info.json, hands out key texts, and picks the localization table. The
 * framework bundle is cached for the whole process, so each test that changes TALVEX_BUNDLE_DIR
 * clears that cache before and after. ScopedEnv saves and restores one variable, and ScopedBundle
 * builds on it to swap the bundle folder for one scope. The localization provider is also
 * process-wide state, so the tests that change it clear it afterwards.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/key_settings.h"
#include "TalvexFramework/core/bundle/keys.h"
#include "TalvexFramework/core/bundle/talvex_lite.h"
#include "TalvexFramework/core/talvex.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexLite/localization_manager.h"
#include "support/test_environment.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using talvexlite::LocalizationManager;

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
 public:
  // Any earlier value is saved before the change, so the destructor can tell a variable that was
  // unset from one that was set to an empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; every caller here passes a
  // string literal.
  const char* name_;
  std::optional<std::string> old_;
};

// Points the framework bundle at a folder of the test's own for one scope.
class ScopedBundle {
 public:
  // env_ is set before the body runs, so the cache is cleared while the new folder is already in
  // place. In the destructor the cache is cleared before env_ restores the variable, and because
  // it only refills on the next lookup, that lookup sees the restored folder.
  explicit ScopedBundle(const fs::path& folder) : env_("TALVEX_BUNDLE_DIR", folder.c_str()) {
    resetFrameworkBundleForTesting();
  }
  ~ScopedBundle() { resetFrameworkBundleForTesting(); }

 private:
  ScopedEnv env_;
};

// Removing the folder first means a bundle left from an earlier run can't leave extra files in it.
fs::path makeBundle(const std::string& name, const std::string& info) {
  fs::path folder = talvex::testing::appHome() / "bundles" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "Info.json") << info;
  return folder;
}

TEST(FrameworkBundle, IsTheResourcesFolderAndKeptForTheProcess) {
  resetFrameworkBundleForTesting();
  auto bundle = frameworkBundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->bundleIdentifier(), kFrameworkBundleIdentifier);
  EXPECT_EQ(bundle->object("SDK_VERSION"), "1.0.0");
  // The second lookup returns the same pointer, which shows the bundle is loaded once and then
  // kept.
  EXPECT_EQ(frameworkBundle(), bundle);
  for (const char* colour : {"primaryColor", "secondaryColor", "errorColor", "successColor", "warningColor", "appWhite",
                             "appBlack", "appBackgroundColor", "textColor"}) {
    EXPECT_TRUE(bundle->color(colour).has_value()) << colour;
  }
}

TEST(FrameworkBundle, ABrokenConfiguredFolderIsNoBundleAndNothingStandsIn) {
  const struct {
    const char* name;
    fs::path folder;
  } cases[] = {
      {"another identifier", makeBundle("other", R"({"CFBundleIdentifier": "com.example.other"})")},
      {"corrupt Info.json", makeBundle("corrupt", R"({"CFBundleIdentifier": "com.talvex.Talvex)")},
      {"no Info.json",
       [] {
         // The folder exists but has no Info.json, which differs from the case below where there
         // is no folder at all.
         fs::path folder = makeBundle("empty", "");
         fs::remove(folder / "Info.json");
         return folder;
       }()},
      {"no folder", talvex::testing::appHome() / "bundles" / "missing"},
  };
  // Each broken folder gives no bundle, yet the location still reports the configured folder
  // rather than falling back to another one.
  for (const auto& c : cases) {
    ScopedBundle scoped(c.folder);
    EXPECT_EQ(frameworkBundle(), nullptr) << c.name;
    EXPECT_EQ(frameworkBundleLocation(), c.folder.string()) << c.name;
  }
}

TEST(FrameworkBundleDeathTest, TheEntryStopsWithAMessageNamingTheMissingBundle) {
  ScopedBundle scoped(talvex::testing::appHome() / "bundles" / "missing");
  TalvexInitModel record({.tenantId = "tenant",
                          .tenantSecret = "secret",
                          .localizationCode = LocalizationEnum::en,
                          .talvexMode = TalvexMode::onboarding,
                          .isEgyptionNationalId = true});
  // EXPECT_DEATH runs the entry in a child process, and the message must match the pattern naming
  // the folder.
  EXPECT_DEATH(Talvex::initViewController(record, std::make_shared<platform::ui::UIViewController>()),
               "no framework bundle at .*bundles/missing");
}

TEST(FrameworkSetting, EnvironmentOverridesInfo) {
  resetFrameworkBundleForTesting();
  {
    ScopedEnv host("TALVEX_API_HOST", nullptr);
    EXPECT_EQ(frameworkSetting("TALVEX_API_HOST", "TalvexApiHost"), "127.0.0.1");
  }
  {
    ScopedEnv host("TALVEX_API_HOST", "127.0.0.9");
    EXPECT_EQ(frameworkSetting("TALVEX_API_HOST", "TalvexApiHost"), "127.0.0.9");
  }
  {
    ScopedEnv host("TALVEX_API_HOST", "");
    EXPECT_EQ(frameworkSetting("TALVEX_API_HOST", "TalvexApiHost"), "127.0.0.1");
  }
  EXPECT_FALSE(frameworkSetting("TALVEX_NO_SUCH_SETTING", "NoSuchKey").has_value());
}

// Each later source overrides the earlier one: nothing set gives nullopt, then the bundle's
// TalvexCAFile, then TALVEX_CA_FILE, then the testing override.
TEST(FrameworkSetting, TrustedAuthoritiesComeFromTalvexCAFile) {
  {
    ScopedEnv ca("TALVEX_CA_FILE", nullptr);
    resetFrameworkBundleForTesting();
    EXPECT_EQ(trustedCAFile(), std::nullopt) << "the system's authorities";
  }
  ScopedBundle bundle(makeBundle("with-ca", R"({"CFBundleIdentifier": "com.talvex.TalvexFramework",
                                                "TalvexCAFile": "/etc/talvex/gateway-ca.pem"})"));
  EXPECT_EQ(trustedCAFile(), "/etc/talvex/gateway-ca.pem");
  ScopedEnv ca("TALVEX_CA_FILE", "/srv/ca.pem");
  EXPECT_EQ(trustedCAFile(), "/srv/ca.pem");
  setTrustedCAFileForTesting("/tmp/test-ca.pem");
  EXPECT_EQ(trustedCAFile(), "/tmp/test-ca.pem");
  // Clearing the override keeps it from leaking into later tests.
  setTrustedCAFileForTesting(std::nullopt);
}

TEST(Keys, ExportedTextsComeFromTheSettingsAndKeepTheirPointer) {
  const char* key = getKey();
  EXPECT_STREQ(key, talvex::testing::kTestCipherKey);
  EXPECT_EQ(getKey(), key);
  EXPECT_STREQ(getServicesKey(), "test-services-key");
  EXPECT_EQ(getServicesKey(), getServicesKey());

  std::vector<std::thread> threads;
  // The vector is sized before the threads start, so each thread writes only its own slot and
  // nothing reallocates.
  std::vector<const char*> seen(4);
  for (int i = 0; i < 4; ++i) threads.emplace_back([&seen, i] { seen[i] = getKey(); });
  for (auto& t : threads) t.join();
  for (const char* p : seen) EXPECT_EQ(p, key);
}

TEST(Keys, CipherKeyMustBeSixteenCharacters) {
  // The cache is cleared so that the first case reads the bundle's default.
  resetFrameworkBundleForTesting();
  struct Case {
    const char* setting;
    std::string expected;
  };
  // Length is counted in UTF-16 units. 14 ASCII characters plus the four-byte character make 16
  // and are accepted, while 13 plus it make 15, like the 15- and 17-letter texts, and are refused.
  const Case cases[] = {
      {nullptr, "Tlvx-Dflt-Key-01"},  // the bundle's default
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
      {"مفتاح-التشفير-16", "مفتاح-التشفير-16"},  // 16 characters, 29 bytes
      {"ABCDEFGHIJKLMNO", ""},
      {"ABCDEFGHIJKLMNOPQ", ""},
      // A character outside the basic plane counts as two UTF-16 units.
      {"ABCDEFGHIJKLMN\xF0\x9F\x98\x80", "ABCDEFGHIJKLMN\xF0\x9F\x98\x80"},
      {"ABCDEFGHIJKLM\xF0\x9F\x98\x80", ""},
      {"ABCDEFGHIJKLMNO\xC3", ""},  // ill-formed UTF-8
  };
  for (const auto& c : cases) {
    ScopedEnv env("TALVEX_CIPHER_KEY", c.setting);
    ::testing::internal::CaptureStdout();
    std::string text = internal::cipherKeyText();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(text, c.expected) << (c.setting ? c.setting : "(unset)");
    // Something is printed exactly when the key is refused, for example in the 15-letter case,
    // where text is "" and printed is not empty.
    EXPECT_EQ(printed.empty(), !c.expected.empty()) << printed;
    if (c.setting) {
      EXPECT_EQ(printed.find(c.setting), std::string::npos) << "the key must never be printed";
    }
  }
}

TEST(Keys, MissingSettingsGiveEmptyTexts) {
  // The keyless bundle, together with both variables unset, leaves no source for either key.
  ScopedBundle scoped(makeBundle("keyless", R"({"CFBundleIdentifier": "com.talvex.TalvexFramework"})"));
  ScopedEnv cipher("TALVEX_CIPHER_KEY", nullptr);
  ScopedEnv services("TALVEX_SERVICES_KEY", nullptr);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(internal::cipherKeyText(), "");
  EXPECT_EQ(internal::servicesKeyText(), "");
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("no cipher key is set"), std::string::npos);
}

// The provider is static, so it is cleared before and after each test to keep one test's table out
// of the next.
class SetLocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFrameworkBundleForTesting();
    LocalizationManager::setProvider(std::nullopt);
  }
  void TearDown() override {
    LocalizationManager::setProvider(std::nullopt);
    resetFrameworkBundleForTesting();
  }
};

TEST_F(SetLocalizationTest, ArabicForArAndEnglishForAnythingElse) {
  TalvexLite::setLocalization("ar");
  EXPECT_EQ(LocalizationManager::localizedString("document_front_screen"), "صوّر الوجه الأمامي لبطاقة الرقم القومي");
  // Only the exact code "ar" picks Arabic; the uppercase "AR", an empty code and "fr" all get
  // English. The provider is reset on each turn, so English must come from that call.
  for (const char* language : {"en", "fr", "", "AR"}) {
    LocalizationManager::setProvider(std::nullopt);
    TalvexLite::setLocalization(language);
    EXPECT_EQ(LocalizationManager::localizedString("document_front_screen"), "Scan the front of your national ID")
        << language;
  }
}

TEST_F(SetLocalizationTest, BothTablesHoldEveryCaptureTitle) {
  for (const char* language : {"ar", "en"}) {
    TalvexLite::setLocalization(language);
    auto provider = LocalizationManager::provider();
    ASSERT_TRUE(provider) << language;
    for (const char* key : {"document_front_screen", "document_back_screen", "passport_screen"}) {
      ASSERT_TRUE(provider->contains(key)) << language << " " << key;
      EXPECT_FALSE(provider->at(key).empty());
    }
  }
}

TEST_F(SetLocalizationTest, MissingOrBrokenFileKeepsTheEarlierProvider) {
  TalvexLite::setLocalization("en");
  const auto english = LocalizationManager::provider();
  ASSERT_TRUE(english);

  // The bundle has no English file and an Arabic file whose single entry has no value and no
  // closing semicolon.
  fs::path folder = makeBundle("no-strings", R"({"CFBundleIdentifier": "com.talvex.TalvexFramework"})");
  fs::create_directories(folder / "ar.lproj");
  std::ofstream(folder / "ar.lproj" / "arLocalizable.strings") << "\"broken\" = ";
  ScopedBundle scoped(folder);
  TalvexLite::setLocalization("en");  // no file
  // Comparing pointers shows the earlier provider object itself is still in place.
  EXPECT_EQ(LocalizationManager::provider(), english);
  TalvexLite::setLocalization("ar");  // malformed file
  EXPECT_EQ(LocalizationManager::provider(), english);
}

TEST(LocalizationManager, AnswersTheKeyItselfWhenMissing) {
  LocalizationManager::setProvider(std::nullopt);
  // With no provider, or with a key the table lacks, the key itself comes back.
  EXPECT_EQ(LocalizationManager::localizedString("passport_screen"), "passport_screen");
  LocalizationManager::setProvider(LocalizationManager::Provider{{"a", "A"}});
  EXPECT_EQ(LocalizationManager::localizedString("a"), "A");
  EXPECT_EQ(LocalizationManager::localizedString("b"), "b");
  LocalizationManager::setProvider(std::nullopt);
}

}  // namespace
}  // namespace talvex
