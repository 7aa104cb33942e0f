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
    : submitOtpUseCase_(std::move(submitOtpUseCase)),
      sendPhoneOtpUseCase_(std::move(sendPhoneOtpUseCase)),
      error_(std::move(error)),
      isLoading_(std::move(isLoading)) {}

std::optional<TalvexErrorSubject> SignContarctMobileOtpVerificationViewModel::error() const {
  std::lock_guard lock(errorMutex_);
  return error_;
}

void SignContarctMobileOtpVerificationViewModel::setError(std::optional<TalvexErrorSubject> error) {
  std::lock_guard lock(errorMutex_);
  error_ = std::move(error);
}

void SignContarctMobileOtpVerificationViewModel::handle(const otp::Input& input) {
  platform::dispatch::assertOnMainQueue();
  if (inFlight_.exchange(true)) return;
  std::visit(Overloaded{[this](const otp::SendOtp&) { sendOtp(); },
                        [this](const otp::ResendOtp&) {
                          sendOtp();
                          publish(otp::OtpReSent{});
                        },
                        [this](const otp::SubmitOtp&) { submitOtp(); }},
             input);
}

void SignContarctMobileOtpVerificationViewModel::sendOtp() {
  if (isLoading_) isLoading_->send(true);
  const RequestHold self(shared_from_this());
  sendPhoneOtpUseCase_->execute({})
      .sink([self](const Completion& completion) { self->finish(completion); },
            [self](const GetSignContarctPhoneOTPResponseModel& reply) {
              self->publish(otp::OtpSentSuccessfully{reply.phoneNumber});
            })
      .store(cancellables_);
}

void SignContarctMobileOtpVerificationViewModel::submitOtp() {
  if (isLoading_) isLoading_->send(true);
  const RequestHold self(shared_from_this());
  submitOtpUseCase_->execute({.otp = otp_})
      .sink([self](const Completion& completion) { self->finish(completion); },
            [self](const SubmitVekSignOTPResponseModel&) { self->publish(otp::OtpSubmittedSuccessfully{}); })
      .store(cancellables_);
}

void SignContarctMobileOtpVerificationViewModel::finish(const Completion& completion) {
  inFlight_ = false;
  if (isLoading_) isLoading_->send(false);
  if (!completion.isFailure()) return;
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
    if (auto errors = error()) errors->send(failure);
    return;
  }
  publish(otp::ReplyNotUnderstood{});
}

}  // namespace talvex
