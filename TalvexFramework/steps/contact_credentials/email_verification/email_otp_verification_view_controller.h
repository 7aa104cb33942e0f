// The e-mail step's code screen: scene "EmailOtpVerificationViewController" of the storyboard
// "EmailVerificationStoryBoard". The entry screen pushes it after the address was added and a
// code sent to it, with `email` and `isAddAnotherEmail` set; a successful check pushes
// "ManageEmailsViewController". The rest is OtpVerificationScreen's.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_CONTROLLER_H_

#include <optional>
#include <string>

#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_screen.h"

namespace talvex {

class EmailOtpVerificationViewController final : public OtpVerificationScreen {
 public:
  // Resolves "AddEmailAddressUseCase", "SubmitEmailOtpUseCase" and "SendEmailOtpUseCase" (a
  // missing entry is the registry's fatal trap).
  EmailOtpVerificationViewController();

  std::weak_ptr<platform::ui::UILabel> emailLbl;
  std::optional<std::string> email;
  bool isAddAnotherEmail = false;

 protected:
  bool isAddingAnother() const override { return isAddAnotherEmail; }
  std::shared_ptr<platform::ui::UILabel> makeTargetLabel() override;
  std::string sentToText() const override;
  void pushVerifiedList() override;
  void styleStepControls() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_CONTROLLER_H_
