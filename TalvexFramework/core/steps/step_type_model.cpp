/*
 * Builds the StepTypeModel cards that describe a step or a document setting: a storyboard id, a
 * display name, a server id, an image name and a localized text. For a StepType, the storyboard,
 * image and text come from cardParts, and the name and id come from description and rawValue. For
 * a document setting, each card is written out in full.
 */
#include "TalvexFramework/core/steps/step_type_model.h"

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"

namespace talvex {

namespace {

// Holds the per-step parts that description and rawValue cannot supply; both pointers are string
// literals.
struct CardParts {
  const char* storyBoardName;
  const char* imagePath;
  std::string text;
};

// Some steps get an empty storyboard name, and some share an image and text: saveMobileDevice
// reuses personalConfirmation's, and ntraCheck and csoCheck reuse amlCheck's.
CardParts cardParts(StepType type) {
  switch (type) {
    case StepType::phoneOtp:
      return {"SendPhoneOtpScreen.id", "phoneOtpStepImage", texts::intro3()};
    case StepType::personalConfirmation:
      return {"", "personalIdStepImage", texts::intro1()};
    case StepType::smileLiveness:
      return {"FacePreCapScreen.id", "faceRecongnitionStepImage", texts::intro2()};
    case StepType::emailOtp:
      return {"SendEmailOtpScreen.id", "emailOtpStepImage", texts::intro4()};
    case StepType::saveMobileDevice:
      return {"SaveMobileDeviceScreen.id", "personalIdStepImage", texts::intro1()};
    case StepType::deviceLocation:
      return {"LocationScreen.id", "locationStepImage", texts::deviceLocation()};
    case StepType::password:
      return {"PasswordScreen.id", "passwordStepImage", texts::intro5()};
    case StepType::securityQuestions:
      return {"SecuriyQuestions.id", "securityQuestionsStepImage", texts::intro7()};
    case StepType::amlCheck:
      return {"", "personalIdStepImage", texts::intro9()};
    case StepType::termsAndConditions:
      return {"", "termsAndConditionsImage", texts::intro10()};
    case StepType::electronicSignature:
      return {"", "termsAndConditionsImage", texts::intro12()};
    case StepType::ntraCheck:
    case StepType::csoCheck:
      return {"", "personalIdStepImage", texts::intro9()};
  }
  return {"", "", ""};
}

}  // namespace

StepTypeModel stepTypeModel(StepType type) {
  CardParts parts = cardParts(type);
  // Designated initializers must follow declaration order, which confirms the field order the
  // positional cards below rely on. For example, phoneOtp gives {"SendPhoneOtpScreen.id",
  // "phoneOtp", 3, "phoneOtpStepImage", intro3}.
  return StepTypeModel{.storyBoardName = parts.storyBoardName,
                       .stringValue = std::string(description(type)),
                       .typeId = rawValue(type),
                       .imagePath = parts.imagePath,
                       .text = std::move(parts.text)};
}

std::optional<StepTypeModel> stepTypeModel(RegistrationStepSettingType setting) {
  switch (setting) {
    case RegistrationStepSettingType::nationalIdOnly:
      // Each card pairs a setting with a step's storyboard, name and id. For example, passportOnly
      // carries smileLiveness's name and id 2, together with its own passport image and text.
      return StepTypeModel{"PersonalConfirmation", "nationalIdOnly", 1, "personalIdStepImage", texts::intro1()};
    case RegistrationStepSettingType::passportOnly:
      return StepTypeModel{"FacePreCapScreen.id", "smileLiveness", 2, "passportStepImage", texts::introPassport()};
    case RegistrationStepSettingType::nationalIdOrPassport:
      return StepTypeModel{"SendPhoneOtpScreen.id", "phoneOtp", 3, "idOrPassportStepImage", texts::introPassportOrNI()};
    case RegistrationStepSettingType::translateNationalID:
      return StepTypeModel{"SaveMobileDeviceScreen.id", "saveMobileDevice", 5, "personalIdStepImage",
                           localized("save_mobile_device")};
    case RegistrationStepSettingType::nationalIdAndPassport:
      // nationalIdAndPassport has no card, so callers get nullopt for it, just as for a cast value
      // outside the cases.
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace talvex
