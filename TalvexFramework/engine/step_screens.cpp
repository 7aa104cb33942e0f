/*
 * Turns a step into the screens to push by mapping its type, and for a personal-confirmation step
 * each of its document settings, to a registry name and opening it. Any name the registry cannot
 * open marks the result missing with no screens at all, so the engine never pushes half a step. A
 * device-saving step and translateNationalID settings add nothing.
 */
#include "TalvexFramework/engine/internal/step_screens.h"

#include "TalvexFramework/engine/step_screen_registry.h"

namespace talvex::internal {
namespace {

using ScreenPtr = std::shared_ptr<platform::ui::UIViewController>;

// The forced document narrows only the either-or setting: nationalIdOrPassport with passport
// forced opens the passport pre-scan, and with none forced the choice screen; the other settings
// ignore it.
ScreenPtr documentScreen(RegistrationStepSettingType setting, std::optional<TalvexForcedDocumentType> forced) {
  switch (setting) {
    case RegistrationStepSettingType::nationalIdOnly:
    case RegistrationStepSettingType::nationalIdAndPassport:
      return openStepScreen("NationalIdPreScanViewController");
    case RegistrationStepSettingType::passportOnly:
      return openStepScreen("PassportPreScanViewController");
    case RegistrationStepSettingType::nationalIdOrPassport:
      if (forced == TalvexForcedDocumentType::nationalId) return openStepScreen("NationalIdPreScanViewController");
      if (forced == TalvexForcedDocumentType::passport) return openStepScreen("PassportPreScanViewController");
      return openStepScreen("NationalIdOrPassportViewController");
    case RegistrationStepSettingType::translateNationalID:
      break;
  }
  return nullptr;
}

// personalConfirmation and saveMobileDevice give null here; buildStepScreens handles both before
// it calls this.
ScreenPtr stepScreen(StepType type) {
  switch (type) {
    case StepType::smileLiveness:
      return openStepScreen("FaceRecognitionPrescanViewController");
    case StepType::phoneOtp:
      return openStepScreen("MobileNumberViewController");
    case StepType::emailOtp:
      return openStepScreen("AddEmailViewController");
    case StepType::deviceLocation:
      return openStepScreen("DeviceLocationViewController");
    case StepType::securityQuestions:
      return openStepScreen("SecurityQuestionsViewController");
    case StepType::password:
      return openStepScreen("PasswordViewController");
    case StepType::amlCheck:
      return openStepScreen("AMLCheckViewController");
    case StepType::termsAndConditions:
      return openStepScreen("TermsAndConditionsViewController");
    case StepType::electronicSignature:
      return openStepScreen("ElectronicSignatureSelectionViewController");
    case StepType::ntraCheck:
      return openStepScreen("NTRACheckViewController");
    case StepType::csoCheck:
      return openStepScreen("CSOCheckViewController");
    case StepType::personalConfirmation:
    case StepType::saveMobileDevice:
      break;
  }
  return nullptr;
}

}  // namespace

StepScreens buildStepScreens(StepType type, const StepModel& step,
                             std::optional<TalvexForcedDocumentType> forcedDocument) {
  StepScreens built;
  // Empty screens with missing false: nothing to show, yet nothing wrong.
  if (type == StepType::saveMobileDevice) return built;
  if (type != StepType::personalConfirmation) {
    if (auto screen = stepScreen(type)) {
      built.screens.push_back(std::move(screen));
    } else {
      built.missing = true;
    }
    return built;
  }
  // A step without settings also gives an empty, not-missing result. Example: [passportOnly,
  // nationalIdOnly] gives two screens, the passport pre-scan pushed first.
  for (auto setting : step.registrationStepSettingTypes().value_or(std::vector<RegistrationStepSettingType>{})) {
    if (setting == RegistrationStepSettingType::translateNationalID) continue;
    auto screen = documentScreen(setting, forcedDocument);
    // Screens already built for earlier settings are dropped, so the result is all of the step's
    // screens or none.
    if (!screen) return StepScreens{.screens = {}, .missing = true};
    built.screens.push_back(std::move(screen));
  }
  return built;
}

}  // namespace talvex::internal
