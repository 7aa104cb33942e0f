/*
 * Sends the one-time code to the applicant's phone and checks the typed code, which signs the
 * contract. Every input first passes beginRequest(), so only one request runs at a time. Each
 * reply ends in finish(), which ends the request and sorts the failures: a TalvexError goes to
 * `error`, and any other failure becomes ReplyNotUnderstood.
 */
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_mobile_otp_verification_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

using platform::reactive::Completion;
namespace otp = sign_contarct_otp;

SignContarctMobileOtpVerificationViewModel::SignContarctMobileOtpVerificationViewModel(
    std::shared_ptr<SubmitVekSignOTPUseCase> submitOtpUseCase,
    std::shared_ptr<SignContarctSendPhoneOtpUseCase> sendPhoneOtpUseCase, std::optional<TalvexErrorSubject> error,
    std::optional<LoadingSubject> isLoading)
    : RequestStateViewModel(std::move(error), std::move(isLoading)),
      submitOtpUseCase_(std::move(submitOtpUseCase)),
      sendPhoneOtpUseCase_(std::move(sendPhoneOtpUseCase)) {}

void SignContarctMobileOtpVerificationViewModel::handle(const otp::Input& input) {
  platform::dispatch::assertOnMainQueue();
  // An input that arrives while a request runs is dropped, so the screen checks
  // isRequestInFlight() before it hides the resend link.
  if (!beginRequest()) return;
  std::visit(Overloaded{[this](const otp::SendOtp&) { sendOtp(); },
                        [this](const otp::ResendOtp&) {
                          sendOtp();
                          // Published before the reply arrives, so the countdown restarts even
                          // when the sending then fails.
                          publish(otp::OtpReSent{});
                        },
                        [this](const otp::SubmitOtp&) { submitOtp(); }},
             input);
}

void SignContarctMobileOtpVerificationViewModel::sendOtp() {
  const RequestHold self(shared_from_this());
  sendPhoneOtpUseCase_->execute({})
      .sink([self](const Completion& completion) { self->finish(completion); },
            [self](const GetSignContarctPhoneOTPResponseModel& reply) {
              self->publish(otp::OtpSentSuccessfully{reply.phoneNumber});
            })
      .store(cancellables_);
}

void SignContarctMobileOtpVerificationViewModel::submitOtp() {
  const RequestHold self(shared_from_this());
  // Sends otp_ as it stands; it is empty if setOtp() was never called.
  submitOtpUseCase_->execute({.otp = otp_})
      .sink([self](const Completion& completion) { self->finish(completion); },
            [self](const SubmitVekSignOTPResponseModel&) { self->publish(otp::OtpSubmittedSuccessfully{}); })
      .store(cancellables_);
}

void SignContarctMobileOtpVerificationViewModel::finish(const Completion& completion) {
  // The request ends before any error or output is sent, so a retry started from the error popup
  // is not dropped as in flight.
  endRequest();
  if (!completion.isFailure()) return;
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
    sendError(failure);
    return;
  }
  publish(otp::ReplyNotUnderstood{});
}

}  // namespace talvex
