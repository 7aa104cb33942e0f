// The phone step's code check: POST "/onboarding/PhoneInfo/ValidateOTP" with the code, and POST
// "/onboarding/PhoneInfo/SendOtp" for a new code, under the trial rule of
// OtpVerificationViewModel.
// Thread contract: as OtpVerificationViewModel's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_

#include <memory>

#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_view_model.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

class MobileOtpVerificationViewModel final : public OtpVerificationViewModel {
 public:
  MobileOtpVerificationViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                 std::shared_ptr<SubmitMobileOtpUseCase> submitOtpUseCase,
                                 std::shared_ptr<AddPhoneNumberUseCase> addPhoneNumberUseCase,
                                 std::shared_ptr<SendPhoneOtpUseCase> sendPhoneOtpUseCase)
      : OtpVerificationViewModel(std::move(configurationViewModel)),
        submitOtpUseCase_(std::move(submitOtpUseCase)),
        addPhoneNumberUseCase_(std::move(addPhoneNumberUseCase)),
        sendPhoneOtpUseCase_(std::move(sendPhoneOtpUseCase)) {}

 protected:
  platform::reactive::AnyPublisher<EmptyResponseModel> submitRequest(const std::string& code) override {
    return submitOtpUseCase_->execute({.otp = code});
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> resendRequest() override {
    return sendPhoneOtpUseCase_->execute({});
  }

 private:
  const std::shared_ptr<SubmitMobileOtpUseCase> submitOtpUseCase_;
  // Held, never run: the number was added by the entry screen.
  const std::shared_ptr<AddPhoneNumberUseCase> addPhoneNumberUseCase_;
  const std::shared_ptr<SendPhoneOtpUseCase> sendPhoneOtpUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_OTP_VERIFICATION_VIEW_MODEL_H_
