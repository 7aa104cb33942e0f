/*
 * Tests how theme colours and font names resolve from the session's init model and the bundle. A
 * host colour overrides the bundle's Colors.json one colour at a time, each new session replaces
 * the last, and a colour that is missing or unparsable gives clear. Font names depend on the
 * language and on a custom font name. TearDown clears the model, and the death tests check that
 * reading before the model or the language is set stops the process.
 */
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/state/globales.h"
#include "scoped_bundle.h"

namespace talvex {
namespace {

using platform::ui::UIColor;

constexpr UIColor kRed{1, 0, 0, 1};
constexpr UIColor kGreen{0, 1, 0, 1};
// The source bundle's Colors.json values.
constexpr UIColor kBundlePrimary{0x0B / 255.0, 0x5F / 255.0, 0xA5 / 255.0, 1};
constexpr UIColor kBundleError{0xD3 / 255.0, 0x2F / 255.0, 0x2F / 255.0, 1};
constexpr UIColor kBundleText{0x1F / 255.0, 0x29 / 255.0, 0x37 / 255.0, 1};

// A session model with the given language and, optionally, host colours and a font; the other
// fields are fixed test values.
TalvexInitModel makeModel(LocalizationEnum language, std::shared_ptr<const TalvexColors> colors = nullptr,
                          std::optional<std::string> font = std::nullopt) {
  return TalvexInitModel({.tenantId = "tenant",
                          .tenantSecret = "secret",
                          .localizationCode = language,
                          .talvexMode = TalvexMode::onboarding,
                          .talvexColors = std::move(colors),
                          .customFontName = std::move(font),
                          .isEgyptionNationalId = true});
}

// What the entry does before any screen reads a colour or a font.
void startSession(const TalvexInitModel& model) {
  Globales::shared().setTalvexInitModel(model);
  TalvexLocalizations::shared().setLanguage(model.localizationLanguage());
}

// Host colours with only the primary set; every other slot is nullopt, so it comes from the
// bundle.
std::shared_ptr<const TalvexColors> primaryOnly(UIColor primary) {
  return std::make_shared<const TalvexColors>(primary, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

class AppearanceTest : public ::testing::Test {
 protected:
  void TearDown() override { Globales::shared().setTalvexInitModel(std::nullopt); }
};

TEST_F(AppearanceTest, HostColourWinsAndTheRestComeFromTheBundle) {
  startSession(makeModel(LocalizationEnum::en, primaryOnly(kRed)));
  EXPECT_EQ(primaryColor(), kRed);
  EXPECT_EQ(primaryToolkitColor().uiColor, kRed);
  EXPECT_EQ(errorColor(), kBundleError);
  EXPECT_EQ(textColor(), kBundleText);
  EXPECT_EQ(textToolkitColor().uiColor, kBundleText);
}

TEST_F(AppearanceTest, ColoursFollowTheLatestSession) {
  startSession(makeModel(LocalizationEnum::en, primaryOnly(kRed)));
  EXPECT_EQ(primaryColor(), kRed);
  startSession(makeModel(LocalizationEnum::en, primaryOnly(kGreen)));
  EXPECT_EQ(primaryColor(), kGreen);
  // Without host colours the primary goes back to the bundle's value, not the green of the session
  // before.
  startSession(makeModel(LocalizationEnum::en));
  EXPECT_EQ(primaryColor(), kBundlePrimary);
}

TEST_F(AppearanceTest, MissingAssetGivesTheClearColour) {
  testing::ScopedBundle bundle;
  // The temporary bundle's Colors.json has a parsable primary, an unparsable text colour and no
  // other keys; the bad and the absent ones both come back clear.
  std::ofstream(bundle.path() / "Colors.json") << R"({"primaryColor": "#FF0000FF", "textColor": "not a colour"})";
  startSession(makeModel(LocalizationEnum::en));
  EXPECT_EQ(primaryColor(), kRed);
  EXPECT_EQ(secondaryColor(), UIColor::clear());
  EXPECT_EQ(textColor(), UIColor::clear());
  EXPECT_EQ(appBackgroundToolkitColor().uiColor, UIColor::clear());
}

TEST_F(AppearanceTest, FontNamesFollowLanguageAndCustomFont) {
  // Arabic gives GE Flow and Cairo, English gives Cairo for both, and a custom font name replaces
  // both whatever the language.
  startSession(makeModel(LocalizationEnum::ar));
  EXPECT_EQ(regularFont(), "GE Flow");
  EXPECT_EQ(secondFont(), "Cairo");
  startSession(makeModel(LocalizationEnum::en));
  EXPECT_EQ(regularFont(), "Cairo");
  EXPECT_EQ(secondFont(), "Cairo");
  startSession(makeModel(LocalizationEnum::ar, nullptr, "X"));
  EXPECT_EQ(regularFont(), "X");
  EXPECT_EQ(secondFont(), "X");
}

TEST(AppearanceDeathTest, ReadingBeforeTheEntryStops) {
  // Each EXPECT_DEATH runs in a child process with no init model, and the message must mention
  // talvexInitModel.
  EXPECT_DEATH(primaryColor(), "talvexInitModel");
  EXPECT_DEATH(secondFont(), "talvexInitModel");
}

TEST(AppearanceDeathTest, RegularFontBeforeALanguageStops) {
  // A death test runs in a fresh process, where no entry call selected a language.
  EXPECT_DEATH(
      {
        Globales::shared().setTalvexInitModel(makeModel(LocalizationEnum::ar));
        regularFont();
      },
      "language");
}

}  // namespace
}  // namespace talvex
