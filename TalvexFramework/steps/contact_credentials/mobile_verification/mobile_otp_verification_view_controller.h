// The phone step's code screen: scene "MobileOtpVerificationViewController" of the storyboard
// "MobileVerificationStoryboard". The entry screen pushes it after the number was added and a
// code sent to it, with `countryCode`, `phoneNumber` and `isAddAnotherPhone` set; a successful
// check pushes "ManageMobileNumbersViewController". The rest is OtpVerificationScreen's.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_CONTROLLER_H_

#include <optional>
#include <string>

#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_screen.h"

namespace talvex {

class MobileOtpVerificationViewController final : public OtpVerificationScreen {
 public:
  // Resolves "AddPhoneNumberUseCase", "SubmitMobileOtpUseCase" and "SendPhoneOtpUseCase" (a
  // missing entry is the registry's fatal trap).
  MobileOtpVerificationViewController();

  std::weak_ptr<platform::ui::UILabel> phoneNumberLbl;
  std::optional<std::string> countryCode;
  std::optional<std::string> phoneNumber;
  bool isAddAnotherPhone = false;

 protected:
  bool isAddingAnother() const override { return isAddAnotherPhone; }
  std::shared_ptr<platform::ui::UILabel> makeTargetLabel() override;
  std::string sentToText() const override;
  void pushVerifiedList() override;
  void styleStepControls() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_CONTROLLER_H_
