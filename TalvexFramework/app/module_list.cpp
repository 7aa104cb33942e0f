/*
 * Registers the module screens that a step or flow engine can open, each under the key it asks
 * for. First come the modules' own storyboard scenes and nibs. Then, once per process, come the
 * registerStepScreen entries. Each entry pairs a key with a storyboardScreen or nibScreen factory
 * for one view-controller class. The contact and credentials group registers its scenes and nibs
 * inside the once block, ahead of the entries that load from them. The function can therefore be
 * called at every entry: only the first call fills the step-screen entries.
 */
#include "TalvexFramework/app/module_list.h"

#include <mutex>

#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/engine/step_screen_registry.h"
#include "TalvexFramework/flows/authentication_forget/authentication_nibs.h"
#include "TalvexFramework/flows/authentication_forget/forget_screens.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "TalvexFramework/flows/update/items/update_item_screens.h"
#include "TalvexFramework/steps/compliance_contract/aml_check/aml_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/cso_check/cso_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_selection_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/ntra_check/ntra_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_scenes.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_scenes.h"
#include "TalvexFramework/steps/contact_credentials/password/password_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_scenes.h"
#include "TalvexFramework/steps/documents_face/national_id/back_national_id_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/front_national_id_data_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_data_view_conntroller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_scenes.h"
#include "TalvexFramework/steps/documents_face/personal_confirmation/national_id_or_passport_view_controller.h"

namespace talvex {

// The nine registrations above the once block run on every call of this function. Only the lambda
// passed to std::call_once runs a single time.
void registerModuleScreens() {
  // The sign-contract screens are the mode's own, opened from the splash screen and by each other.
  registerSignContarctScenes();
  // Nibs belong to the framework bundle of the entry call.
  registerComplianceCheckNibs();
  // Unlike the step-screen entries below, these scene and nib registrations are not behind the
  // once flag, so they run again on each call.
  registerTermsAndConditionsNib();
  registerElectronicSignatureScenes();
  registerAuthenticationNibs();
  registerUpdateGateNibs();
  registerUpdateItemScreens();
  registerFaceRecognitionScenes();
  registerPassportScenes();
  // std::call_once runs the lambda once per process. A concurrent caller waits until that run has
  // finished. If the lambda throws, the flag stays unset and the next call runs it again.
  static std::once_flag once;
  std::call_once(once, [] {
    // Documents and face.
    registerStepScreen("NationalIdPreScanViewController",
                       storyboardScreen<NationalIdPreScanViewController>(&personalConfirmationStoryboard,
                                                                         "NationalIdPreScanViewController"));
    // In each storyboard entry the registry key equals the scene identifier handed to
    // storyboardScreen, so the name an engine asks for is also the scene looked up.
    registerStepScreen("FrontNationalIdDataViewController",
                       storyboardScreen<FrontNationalIdDataViewController>(&personalConfirmationStoryboard,
                                                                           "FrontNationalIdDataViewController"));
    registerStepScreen("BackNationalIdViewController",
                       storyboardScreen<BackNationalIdViewController>(&personalConfirmationStoryboard,
                                                                      "BackNationalIdViewController"));
    registerStepScreen("PassportPreScanViewController",
                       storyboardScreen<PassportPreScanViewController>(&personalConfirmationStoryboard,
                                                                       "PassportPreScanViewController"));
    registerStepScreen("NationalIdOrPassportViewController",
                       storyboardScreen<NationalIdOrPassportViewController>(&personalConfirmationStoryboard,
                                                                            "NationalIdOrPassportViewController"));
    // The prescan screen is the one entry of this group taken from faceRecognitionStoryboard
    // instead of personalConfirmationStoryboard.
    registerStepScreen("FaceRecognitionPrescanViewController",
                       storyboardScreen<FaceRecognitionPrescanViewController>(&faceRecognitionStoryboard,
                                                                              "FaceRecognitionPrescanViewController"));
    // Contacts and credentials.
    registerMobileVerificationScenes();
    // The mobile and email scene registrations run just before the two entries that load from
    // mobileVerificationStoryboard and emailVerificationStoryboard.
    registerEmailVerificationScenes();
    // The key and scene identifier are MobileNumberViewController, but the class built is
    // AddMobileNumberViewController. An engine must ask for the key, not the class name.
    registerStepScreen("MobileNumberViewController", storyboardScreen<AddMobileNumberViewController>(
                                                         &mobileVerificationStoryboard, "MobileNumberViewController"));
    registerStepScreen("AddEmailViewController", storyboardScreen<AddEmailViewController>(&emailVerificationStoryboard,
                                                                                          "AddEmailViewController"));
    // Nib-backed entries in this group follow the registration of their nib, here and for
    // PasswordViewController below. nibScreen takes only the nib name, with no storyboard.
    registerDeviceLocationNib();
    registerStepScreen("DeviceLocationViewController",
                       nibScreen<DeviceLocationViewController>("DeviceLocationViewController"));
    registerSecurityQuestionsScene();
    registerStepScreen("SecurityQuestionsViewController",
                       storyboardScreen<SecurityQuestionsViewController>(&securityQuestionsStoryboard,
                                                                         "SecurityQuestionsViewController"));
    registerPasswordNib();
    registerStepScreen("PasswordViewController", nibScreen<PasswordViewController>("PasswordViewController"));
    // Compliance and contract.
    registerStepScreen("AMLCheckViewController", nibScreen<AMLCheckViewController>("AMLCheckViewController"));
    registerStepScreen("TermsAndConditionsViewController",
                       nibScreen<TermsAndConditionsViewController>("TermsAndConditionsViewController"));
    registerStepScreen("ElectronicSignatureSelectionViewController",
                       storyboardScreen<ElectronicSignatureSelectionViewController>(
                           &electronicSignatureStoryboard, "ElectronicSignatureSelectionViewController"));
    registerStepScreen("NTRACheckViewController", nibScreen<NTRACheckViewController>("NTRACheckViewController"));
    registerStepScreen("CSOCheckViewController", nibScreen<CSOCheckViewController>("CSOCheckViewController"));
    // Forget flow (its screens open one another; the start-up opens the list by its nib).
    registerForgetScreens();
  });
}

}  // namespace talvex
