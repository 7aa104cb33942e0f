#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

void OtpVerificationViewModel::handle(const Input& input) {
  std::visit(Overloaded{[this](const OtpVerificationInput::ResendOtp&) { resendOtp(); },
                        [this](const OtpVerificationInput::SubmitOtp&) { submitOtp(); }},
             input);
}

void OtpVerificationViewModel::submitOtp() {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  submitRequest(otp)
      .sink([self](const Completion& completion) { self->finishSubmit(completion); },
            [self](const EmptyResponseModel&) { self->publish(OtpVerificationOutput::OtpSubmitted{}); })
      .store(cancellables_);
}

void OtpVerificationViewModel::finishSubmit(const Completion& completion) {
  endRequest();
  setLoading(false);
  if (!completion.isFailure()) return;
  if (++traialsCount_ == kTrialsLimit) {
    if (auto errors = error()) errors->send(std::make_shared<AuthError>("exceededTraialsLimit"));
    return;
  }
  sendFailure(completion.error());
}

void OtpVerificationViewModel::resendOtp() {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  resendRequest()
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->setLoading(false);
            if (!completion.isFailure()) return;
            self->sendFailure(completion.error());
            self->publish(OtpVerificationOutput::OtpNotSent{});
          },
          [self](const EmptyResponseModel&) { self->publish(OtpVerificationOutput::OtpReSent{}); })
      .store(cancellables_);
}

}  // namespace talvex
