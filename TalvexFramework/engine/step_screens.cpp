#include "TalvexFramework/engine/internal/step_screens.h"

#include <string>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/steps/compliance_contract/aml_check/aml_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/cso_check/cso_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_selection_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/ntra_check/ntra_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/password/password_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/personal_confirmation/national_id_or_passport_view_controller.h"
#include "platform/ui/nib.h"

namespace talvex::internal {
namespace {

using ScreenPtr = std::shared_ptr<platform::ui::UIViewController>;

// Null when the scene is not registered.
template <class T>
ScreenPtr fromStoryboard(const StoryboardPtr& storyboard, const char* scene) {
  if (!storyboard->hasScene(scene)) return nullptr;
  auto screen = std::dynamic_pointer_cast<T>(storyboard->instantiateViewController(scene));
  if (!screen) {
    fatalError("Could not cast the scene \"" + std::string(scene) + "\" of the storyboard \"" + storyboard->name() +
               "\" to its screen class");
  }
  return screen;
}

// Null when the nib is not registered.
template <class T>
ScreenPtr fromNib(const char* nib) {
  auto bundle = frameworkBundle();
  if (!platform::ui::UINib::exists(nib, bundle.get())) return nullptr;
  return std::make_shared<T>(std::string(nib), std::move(bundle));
}

ScreenPtr documentScreen(RegistrationStepSettingType setting, std::optional<TalvexForcedDocumentType> forced) {
  const auto storyboard = personalConfirmationStoryboard();
  auto nationalId = [&] {
    return fromStoryboard<NationalIdPreScanViewController>(storyboard, "NationalIdPreScanViewController");
  };
  auto passport = [&] {
    return fromStoryboard<PassportPreScanViewController>(storyboard, "PassportPreScanViewController");
  };
  switch (setting) {
    case RegistrationStepSettingType::nationalIdOnly:
    case RegistrationStepSettingType::nationalIdAndPassport:
      return nationalId();
    case RegistrationStepSettingType::passportOnly:
      return passport();
    case RegistrationStepSettingType::nationalIdOrPassport:
      if (forced == TalvexForcedDocumentType::nationalId) return nationalId();
      if (forced == TalvexForcedDocumentType::passport) return passport();
      return fromStoryboard<NationalIdOrPassportViewController>(storyboard, "NationalIdOrPassportViewController");
    case RegistrationStepSettingType::translateNationalID:
      break;
  }
  return nullptr;
}

ScreenPtr stepScreen(StepType type) {
  switch (type) {
    case StepType::smileLiveness:
      return fromStoryboard<FaceRecognitionPrescanViewController>(faceRecognitionStoryboard(),
                                                                  "FaceRecognitionPrescanViewController");
    case StepType::phoneOtp:
      return fromStoryboard<AddMobileNumberViewController>(mobileVerificationStoryboard(),
                                                           "MobileNumberViewController");
    case StepType::emailOtp:
      return fromStoryboard<AddEmailViewController>(emailVerificationStoryboard(), "AddEmailViewController");
    case StepType::deviceLocation:
      return fromNib<DeviceLocationViewController>("DeviceLocationViewController");
    case StepType::securityQuestions:
      return fromStoryboard<SecurityQuestionsViewController>(securityQuestionsStoryboard(),
                                                             "SecurityQuestionsViewController");
    case StepType::password:
      return fromNib<PasswordViewController>("PasswordViewController");
    case StepType::amlCheck:
      return fromNib<AMLCheckViewController>("AMLCheckViewController");
    case StepType::termsAndConditions:
      return fromNib<TermsAndConditionsViewController>("TermsAndConditionsViewController");
    case StepType::electronicSignature:
      return fromStoryboard<ElectronicSignatureSelectionViewController>(electronicSignatureStoryboard(),
                                                                        "ElectronicSignatureSelectionViewController");
    case StepType::ntraCheck:
      return fromNib<NTRACheckViewController>("NTRACheckViewController");
    case StepType::csoCheck:
      return fromNib<CSOCheckViewController>("CSOCheckViewController");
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
  if (type == StepType::saveMobileDevice) return built;
  if (type != StepType::personalConfirmation) {
    if (auto screen = stepScreen(type)) {
      built.screens.push_back(std::move(screen));
    } else {
      built.missing = true;
    }
    return built;
  }
  for (auto setting : step.registrationStepSettingTypes().value_or(std::vector<RegistrationStepSettingType>{})) {
    if (setting == RegistrationStepSettingType::translateNationalID) continue;
    auto screen = documentScreen(setting, forcedDocument);
    if (!screen) return StepScreens{.screens = {}, .missing = true};
    built.screens.push_back(std::move(screen));
  }
  return built;
}

}  // namespace talvex::internal
