/*
 * Supplies the phone-specific hooks of the shared code screen. It builds the view model from the
 * app configuration and three use cases taken from the registry. It shows the entered number in
 * the target label and gives the "sent to" text. It tints the resend controls and pushes the
 * verified-numbers scene once a check succeeds.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_otp_verification_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_otp_verification_view_model.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

// The three use cases are resolved once, when the controller is built, so the registry must hold
// them before the scene is instantiated.
MobileOtpVerificationViewController::MobileOtpVerificationViewController()
    : OtpVerificationScreen(std::make_shared<MobileOtpVerificationViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<SubmitMobileOtpUseCase>("SubmitMobileOtpUseCase"),
          DIContainer::shared().resolve<AddPhoneNumberUseCase>("AddPhoneNumberUseCase"),
          DIContainer::shared().resolve<SendPhoneOtpUseCase>("SendPhoneOtpUseCase"))) {}

std::shared_ptr<ui::UILabel> MobileOtpVerificationViewController::makeTargetLabel() {
  // An unset number gives an empty label rather than failing; the font is the regular theme font
  // at size 14.
  auto label = contact_steps::targetLabel("phoneNumberLbl", phoneNumber.value_or(""),
                                          contact_steps::fontOrSystem(regularFont(), 14));
  // Only a weak reference is kept here, so the caller that receives the returned pointer is what
  // keeps the label alive.
  phoneNumberLbl = label;
  return label;
}

std::string MobileOtpVerificationViewController::sentToText() const { return texts::otpSendTo(); }

void MobileOtpVerificationViewController::styleStepControls() {
  // Each control is reached through lock(), so a control that no longer exists is skipped without
  // error.
  if (auto lower = resendButton.lock()) lower->setTitleColor(primaryColor(), ui::UIControlState::normal);
  if (auto control = resendLbl.lock()) control->setTitleColor(primaryColor(), ui::UIControlState::normal);
  if (auto edit = editButton.lock()) edit->layer().cornerRadius = 5;
}

void MobileOtpVerificationViewController::pushVerifiedList() {
  // The scene name must match the one registered in registerMobileVerificationScenes.
  auto list = mobileVerificationStoryboard()->instantiateViewController("ManageMobileNumbersViewController");
  contact_steps::pushAfterRunningTransition(sharedAs<platform::ui::UIViewController>(), list);
}

}  // namespace talvex
