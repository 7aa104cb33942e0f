// The code check of the phone and e-mail steps over the step's calls: `SubmitCode` checks the
// code ({"otp"}), `SendCode` sends a new one (no body); `AddContact`, the entry screen's call, is
// held and never run. The trial rule is OtpVerificationViewModel's.
//
//   class EmailOtpVerificationViewModel final
//       : public ContactCodeViewModel<SubmitEmailOtpUseCase, AddEmailAddressUseCase, SendEmailOtpUseCase> {...};
//
// Thread contract: as OtpVerificationViewModel's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_CODE_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_CODE_VIEW_MODEL_H_

#include <memory>
#include <string>
#include <utility>

#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_view_model.h"

namespace talvex {

template <class SubmitCode, class AddContact, class SendCode>
class ContactCodeViewModel : public OtpVerificationViewModel {
 public:
  ContactCodeViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                       std::shared_ptr<SubmitCode> submitOtpUseCase, std::shared_ptr<AddContact> addUseCase,
                       std::shared_ptr<SendCode> sendOtpUseCase)
      : OtpVerificationViewModel(std::move(configurationViewModel)),
        submitOtpUseCase_(std::move(submitOtpUseCase)),
        addUseCase_(std::move(addUseCase)),
        sendOtpUseCase_(std::move(sendOtpUseCase)) {}

 protected:
  platform::reactive::AnyPublisher<EmptyResponseModel> submitRequest(const std::string& code) override {
    return submitOtpUseCase_->execute({.otp = code});
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> resendRequest() override { return sendOtpUseCase_->execute({}); }

 private:
  const std::shared_ptr<SubmitCode> submitOtpUseCase_;
  const std::shared_ptr<AddContact> addUseCase_;
  const std::shared_ptr<SendCode> sendOtpUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_CODE_VIEW_MODEL_H_
