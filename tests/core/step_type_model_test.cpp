/*
 * Checks the display cards that stepTypeModel builds for each StepType and for each
 * RegistrationStepSettingType. Card text is looked up through the shared TalvexLocalizations
 * object. The fixture therefore sets English before and after every test, so one test's language
 * cannot reach another.
 */
#include "TalvexFramework/core/steps/step_type_model.h"

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"

namespace talvex {
namespace {

class StepTypeModelTest : public ::testing::Test {
 protected:
  void SetUp() override { TalvexLocalizations::shared().setLanguage(LocalizationEnum::en); }
  // Resetting in TearDown matters because CardTextFollowsTheSessionLanguage switches to Arabic,
  // and the shared object outlives the test.
  void TearDown() override { TalvexLocalizations::shared().setLanguage(LocalizationEnum::en); }
};

TEST_F(StepTypeModelTest, StepCards) {
  struct Row {
    StepType type;
    const char* storyBoardName;
    const char* imagePath;
    const char* textKey;
  };
  // An empty storyBoardName is the expected value for several types. Some types also share an
  // image or text key, such as intro9 for amlCheck, ntraCheck and csoCheck.
  const Row rows[] = {
      {StepType::phoneOtp, "SendPhoneOtpScreen.id", "phoneOtpStepImage", "intro3"},
      {StepType::personalConfirmation, "", "personalIdStepImage", "intro1"},
      {StepType::smileLiveness, "FacePreCapScreen.id", "faceRecongnitionStepImage", "intro2"},
      {StepType::emailOtp, "SendEmailOtpScreen.id", "emailOtpStepImage", "intro4"},
      {StepType::saveMobileDevice, "SaveMobileDeviceScreen.id", "personalIdStepImage", "intro1"},
      {StepType::deviceLocation, "LocationScreen.id", "locationStepImage", "deviceLocation"},
      {StepType::password, "PasswordScreen.id", "passwordStepImage", "intro5"},
      {StepType::securityQuestions, "SecuriyQuestions.id", "securityQuestionsStepImage", "intro7"},
      {StepType::amlCheck, "", "personalIdStepImage", "intro9"},
      {StepType::termsAndConditions, "", "termsAndConditionsImage", "intro10"},
      {StepType::electronicSignature, "", "termsAndConditionsImage", "intro12"},
      {StepType::ntraCheck, "", "personalIdStepImage", "intro9"},
      {StepType::csoCheck, "", "personalIdStepImage", "intro9"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(description(row.type));
    StepTypeModel card = stepTypeModel(row.type);
    EXPECT_EQ(card.storyBoardName, row.storyBoardName);
    EXPECT_EQ(card.stringValue, description(row.type));
    EXPECT_EQ(card.typeId, rawValue(row.type));
    EXPECT_EQ(card.imagePath, row.imagePath);
    EXPECT_EQ(card.text, localized(row.textKey));
    EXPECT_NE(card.text, row.textKey);  // the key has an English text
    // A step card carries no stepType of its own; the field stays empty.
    EXPECT_FALSE(card.stepType);
  }
}

TEST_F(StepTypeModelTest, CardTextFollowsTheSessionLanguage) {
  std::string english = stepTypeModel(StepType::amlCheck).text;
  TalvexLocalizations::shared().setLanguage(LocalizationEnum::ar);
  // The card is built again after the switch, so its text follows the language set at call time.
  std::string arabic = stepTypeModel(StepType::amlCheck).text;
  EXPECT_NE(english, arabic);
  EXPECT_EQ(arabic, localized("intro9"));
}

TEST_F(StepTypeModelTest, SettingCards) {
  using R = RegistrationStepSettingType;
  // The setting overload returns an optional card. Several settings reuse a step's screen and
  // name; for example, passportOnly opens FacePreCapScreen.id under the name smileLiveness.
  EXPECT_EQ(stepTypeModel(R::nationalIdOnly),
            (StepTypeModel{"PersonalConfirmation", "nationalIdOnly", 1, "personalIdStepImage", localized("intro1")}));
  EXPECT_EQ(stepTypeModel(R::passportOnly), (StepTypeModel{"FacePreCapScreen.id", "smileLiveness", 2,
                                                           "passportStepImage", localized("introPassport")}));
  EXPECT_EQ(
      stepTypeModel(R::nationalIdOrPassport),
      (StepTypeModel{"SendPhoneOtpScreen.id", "phoneOtp", 3, "idOrPassportStepImage", localized("introPassportOrNI")}));
  EXPECT_EQ(stepTypeModel(R::translateNationalID),
            (StepTypeModel{"SaveMobileDeviceScreen.id", "saveMobileDevice", 5, "personalIdStepImage",
                           localized("save_mobile_device")}));
  EXPECT_NE(stepTypeModel(R::translateNationalID)->text, "save_mobile_device");
  // nationalIdAndPassport has no card, so the result is absent.
  EXPECT_FALSE(stepTypeModel(R::nationalIdAndPassport));
}

}  // namespace
}  // namespace talvex
