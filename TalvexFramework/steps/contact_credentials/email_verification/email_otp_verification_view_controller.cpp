/*
 * Supplies the e-mail specifics of the shared code screen: its use cases, the label showing the
 * address, the sent-to text, the resend control's tint and the push to the verified list.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/email_otp_verification_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_otp_verification_view_model.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

// Resolves three use cases during construction, so their registrations must exist before the
// screen is instantiated from the storyboard.
EmailOtpVerificationViewController::EmailOtpVerificationViewController()
    : OtpVerificationScreen(std::make_shared<EmailOtpVerificationViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<SubmitEmailOtpUseCase>("SubmitEmailOtpUseCase"),
          DIContainer::shared().resolve<AddEmailAddressUseCase>("AddEmailAddressUseCase"),
          DIContainer::shared().resolve<SendEmailOtpUseCase>("SendEmailOtpUseCase"))) {}

std::shared_ptr<ui::UILabel> EmailOtpVerificationViewController::makeTargetLabel() {
  // An unset email gives an empty label, so the entry screen has to set it before the view is
  // built.
  auto label =
      contact_steps::targetLabel("emailLbl", email.value_or(""), contact_steps::fontOrSystem(secondFont(), 12));
  // Only a weak reference is kept; the returned label is the strong one the caller places.
  emailLbl = label;
  return label;
}

std::string EmailOtpVerificationViewController::sentToText() const { return texts::emailOtpSendTo(); }

void EmailOtpVerificationViewController::styleStepControls() {
  // Tints the resend control only if it still exists.
  if (auto control = resendLbl.lock()) control->setTintColor(primaryColor());
}

void EmailOtpVerificationViewController::pushVerifiedList() {
  auto list = emailVerificationStoryboard()->instantiateViewController("ManageEmailsViewController");
  contact_steps::pushAfterRunningTransition(sharedAs<platform::ui::UIViewController>(), list);
}

}  // namespace talvex
