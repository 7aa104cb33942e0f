/*
 * Carries out the code check's two inputs. SendOtp calls the flow's sendCode request and publishes
 * OtpReSent with the destination the reply names, or OtpNotSent when the request cannot be made or
 * fails. SubmitOtp verifies the stored code through sendCheck and publishes OtpSubmitted. Either
 * input is dropped when beginRequest refuses it. The stored code sits behind a mutex, because the
 * screen writes it and a submit reads it.
 */
#include "TalvexFramework/flows/checks/code_check_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

std::string CodeCheckViewModel::otp() const {
  std::lock_guard lock(otpMutex_);
  return otp_;
}

void CodeCheckViewModel::setOtp(std::string otp) {
  std::lock_guard lock(otpMutex_);
  otp_ = std::move(otp);
}

void CodeCheckViewModel::handle(const Input& input) {
  std::visit(Overloaded{[this](const CodeCheckInput::SendOtp&) { send(); },
                        [this](const CodeCheckInput::SubmitOtp&) { submit(); }},
             input);
}

void CodeCheckViewModel::send() {
  if (!beginRequest()) return;
  auto call = sendCode();
  // When the flow gives no send call, the request is refused with an unexpected error, and
  // OtpNotSent still goes out so that the screen can offer a resend.
  if (!call) {
    refuseRequest(std::make_shared<UnExpectedError>("unExpectedError"));
    publish(CodeCheckOutput::OtpNotSent{});
    return;
  }
  const RequestHold self(shared_from_this());
  std::move(*call)
      .sink(
          [self, end = requestEnd()](const Completion& completion) {
            // The request's end is told first, for success and failure alike, and only then is
            // OtpNotSent published for a failure.
            end(completion);
            if (completion.isFailure()) self->publish(CodeCheckOutput::OtpNotSent{});
          },
          [self](const std::string& destination) { self->publish(CodeCheckOutput::OtpReSent{destination}); })
      .store(cancellables_);
}

void CodeCheckViewModel::submit() {
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  // A refused code ends the session; a reply that cannot be read leaves the screen open, so the
  // code can be sent again.
  sendCheck<EmptyResponseModel>(
      verifyCode(otp()), [self](const EmptyResponseModel&) { self->publish(CodeCheckOutput::OtpSubmitted{}); },
      [](const platform::ErrorPtr& error) {
        // A TalvexError counts as an authentication failure, which ends the session; any other
        // error type is only shown.
        return std::dynamic_pointer_cast<const TalvexError>(error) ? authenticationFailure(error) : shownFailure(error);
      });
}

}  // namespace talvex
