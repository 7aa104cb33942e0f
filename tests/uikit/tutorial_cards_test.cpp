// The cards of the tutorial pages, chosen from the step engine's remaining steps.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/app/tutorial/tutorial_view_model.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"

namespace talvex {
namespace {

using Ids = std::vector<std::int64_t>;

// The id is both the step id and the raw value of its type, so step(1, ...) is a step of type 1.
StepModel step(std::int64_t id, std::optional<std::vector<std::int64_t>> settingIds = std::nullopt) {
  StepModel model;
  model.registrationStepID = id;
  model.stepType = fromRawValue<StepType>(id);
  // std::nullopt leaves the settings absent, while an empty list makes them present but empty;
  // each setting id gets the name "setting".
  if (settingIds) {
    model.organizationRegStepSettings.emplace();
    for (auto settingId : *settingIds) model.organizationRegStepSettings->push_back({settingId, "setting"});
  }
  return model;
}

// Dereferences the card for a setting, so it is used only for settings that have one.
StepTypeModel card(RegistrationStepSettingType setting) { return *stepTypeModel(setting); }

class TutorialCardsTest : public ::testing::Test {
 protected:
  // Cards are compared after lookup in the English table.
  TutorialCardsTest() { TalvexLocalizations::shared().setLanguage(LocalizationEnum::en); }
};

TEST_F(TutorialCardsTest, ChoosesOneCardPerStepAsTheStepListSays) {
  using Setting = RegistrationStepSettingType;
  struct Case {
    const char* name;
    std::vector<StepModel> steps;
    std::vector<StepTypeModel> cards;
  };
  // Traced: settings 5, 4, 7 give only the passport card for 5; 99, 6 skip the unknown 99 and take
  // 6; ids 3 and 9 give nothing; step 11 in the ordered list adds no page between the others.
  const std::vector<Case> cases = {
      {"unknown types give no page", {step(11), step(0), step(99)}, {}},
      {"national ID and passport give two pages, national ID first",
       {step(1, Ids{7})},
       {card(Setting::nationalIdOnly), card(Setting::passportOnly)}},
      {"only the first setting counts", {step(1, Ids{5, 4, 7})}, {card(Setting::passportOnly)}},
      {"a setting after an unknown id is the first one", {step(1, Ids{99, 6})}, {card(Setting::nationalIdOrPassport)}},
      {"no settings, empty settings or only unknown ones give no page",
       {step(1), step(1, Ids{}), step(1, Ids{3, 9})},
       {}},
      {"translate national ID has its own card", {step(1, Ids{8})}, {card(Setting::translateNationalID)}},
      {"duplicates are kept",
       {step(3), step(3)},
       {stepTypeModel(StepType::phoneOtp), stepTypeModel(StepType::phoneOtp)}},
      {"list order is page order",
       {step(4), step(1, Ids{6}), step(11), step(8), step(14)},
       {stepTypeModel(StepType::emailOtp), card(Setting::nationalIdOrPassport), stepTypeModel(StepType::password),
        stepTypeModel(StepType::csoCheck)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tutorialCards(c.steps), c.cards) << c.name;
  }
  // The two cards of a national-ID-and-passport step are the single-document ones.
  const auto both = tutorialCards({step(1, Ids{7})});
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].imagePath, "personalIdStepImage");
  EXPECT_EQ(both[1].imagePath, "passportStepImage");
}

TEST_F(TutorialCardsTest, PreparesTheCardsFromTheEnginesRemainingSteps) {
  // No use case or manager is given because preparing the cards makes no call.
  auto engine = std::make_shared<AppConfigurationsViewModel>(nullptr, nullptr);
  // Step 2 is only in the configuration list, so its card does not appear; only the dynamic,
  // remaining steps 6 and 10 give cards.
  engine->setConfigurationSteps({step(2), step(6), step(10)});
  engine->setDynamicSteps({step(6), step(10)});
  TutorialViewModel model(engine, TalvexErrorSubject(), LoadingSubject(), nullptr);
  // Empty until prepared.
  EXPECT_TRUE(model.tutorialSteps().empty());
  model.prepareTutorialSteps();
  EXPECT_EQ(model.tutorialSteps(),
            (std::vector{stepTypeModel(StepType::deviceLocation), stepTypeModel(StepType::termsAndConditions)}));
}

}  // namespace
}  // namespace talvex
