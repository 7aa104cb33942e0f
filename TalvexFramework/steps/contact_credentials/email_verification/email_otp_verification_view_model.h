// The e-mail step's code check: POST "/onboarding/EmailInfo/ValidateOTP" with the code, and POST
// "/onboarding/EmailInfo/SendOtp" for a new code, under the trial rule of
// OtpVerificationViewModel.
// Thread contract: as OtpVerificationViewModel's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_MODEL_H_

#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_code_view_model.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_use_cases.h"

namespace talvex {

class EmailOtpVerificationViewModel final
    : public ContactCodeViewModel<SubmitEmailOtpUseCase, AddEmailAddressUseCase, SendEmailOtpUseCase> {
 public:
  using ContactCodeViewModel::ContactCodeViewModel;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_MODEL_H_
