/*
 * Turns the screen's inputs into the step's two requests. Each starts only if beginRequest allows
 * it, keeps the view model alive through the request with a RequestHold, and stores its
 * subscription in cancellables_. Each ends through endRequest, which comes before the error path
 * or replaces it.
 */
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
  const RequestHold self(shared_from_this());
  submitRequest(otp)
      .sink([self](const Completion& completion) { self->finishSubmit(completion); },
            [self](const EmptyResponseModel&) { self->publish(OtpVerificationOutput::OtpSubmitted{}); })
      .store(cancellables_);
}

void OtpVerificationViewModel::finishSubmit(const Completion& completion) {
  // Success skips the increment. A failure raises the count, and only the failure that makes it
  // equal to kTrialsLimit (4 to 5) is swapped for the exceededTraialsLimit error, which ends the
  // request without its own failure.
  if (!completion.isFailure() || ++traialsCount_ != kTrialsLimit) {
    endRequest(completion);
    return;
  }
  endRequest();
  sendError(std::make_shared<AuthError>("exceededTraialsLimit"));
}

void OtpVerificationViewModel::resendOtp() {
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  resendRequest()
      .sink(
          [self](const Completion& completion) {
            self->endRequest(completion);
            if (completion.isFailure()) self->publish(OtpVerificationOutput::OtpNotSent{});
          },
          [self](const EmptyResponseModel&) { self->publish(OtpVerificationOutput::OtpReSent{}); })
      .store(cancellables_);
}

}  // namespace talvex
