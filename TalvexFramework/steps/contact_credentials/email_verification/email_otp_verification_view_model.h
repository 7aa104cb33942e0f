// The e-mail step's code check: POST "/onboarding/EmailInfo/ValidateOTP" with the code, and POST
// "/onboarding/EmailInfo/SendOtp" for a new code, under the trial rule of
// OtpVerificationViewModel.
// Thread contract: as OtpVerificationViewModel's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_MODEL_H_

#include <memory>

#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_view_model.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_use_cases.h"

namespace talvex {

class EmailOtpVerificationViewModel final : public OtpVerificationViewModel {
 public:
  EmailOtpVerificationViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                std::shared_ptr<SubmitEmailOtpUseCase> submitOtpUseCase,
                                std::shared_ptr<AddEmailAddressUseCase> addEmailNumberUseCase,
                                std::shared_ptr<SendEmailOtpUseCase> sendEmailOtpUseCase)
      : OtpVerificationViewModel(std::move(configurationViewModel)),
        submitOtpUseCase_(std::move(submitOtpUseCase)),
        addEmailNumberUseCase_(std::move(addEmailNumberUseCase)),
        sendEmailOtpUseCase_(std::move(sendEmailOtpUseCase)) {}

 protected:
  platform::reactive::AnyPublisher<EmptyResponseModel> submitRequest(const std::string& code) override {
    return submitOtpUseCase_->execute({.otp = code});
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> resendRequest() override {
    return sendEmailOtpUseCase_->execute({});
  }

 private:
  const std::shared_ptr<SubmitEmailOtpUseCase> submitOtpUseCase_;
  // Held, never run: the address was added by the entry screen.
  const std::shared_ptr<AddEmailAddressUseCase> addEmailNumberUseCase_;
  const std::shared_ptr<SendEmailOtpUseCase> sendEmailOtpUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_OTP_VERIFICATION_VIEW_MODEL_H_
