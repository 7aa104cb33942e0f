// The phone step's code check: POST "/onboarding/PhoneInfo/ValidateOTP" with the code, and POST
// "/onboarding/PhoneInfo/SendOtp" for a new code, under the trial rule of
// OtpVerificationViewModel.
// Thread contract: as OtpVerificationViewModel's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_

#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_code_view_model.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

class MobileOtpVerificationViewModel final
    : public ContactCodeViewModel<SubmitMobileOtpUseCase, AddPhoneNumberUseCase, SendPhoneOtpUseCase> {
 public:
  using ContactCodeViewModel::ContactCodeViewModel;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_
