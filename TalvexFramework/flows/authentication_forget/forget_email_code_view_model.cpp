/*
 * Turns the screen's two inputs into use-case calls. SendOtp fetches the default address and, only
 * after that call completes without failure, asks for a code to be sent to it. SubmitOtp verifies
 * the stored `otp`. Each request starts through beginRequest and ends through endRequest or
 * refuseRequest in its completion closure, which holds the view model through RequestHold. The
 * value closures hold it weakly and publish only while it still exists.
 */
#include "TalvexFramework/flows/authentication_forget/forget_email_code_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

void EmailForgetAuthenticationViewModel::handle(const EmailForgetInput::Type& input) {
  std::visit(Overloaded{[this](const EmailForgetInput::SendOtp&) { sendOtp(); },
                        [this](const EmailForgetInput::SubmitOtp&) { submitOtp(); }},
             input);
}

void EmailForgetAuthenticationViewModel::sendOtp() {
  if (!beginRequest()) return;
  std::weak_ptr<EmailForgetAuthenticationViewModel> weak = weak_from_this();
  // The address arrives in the value closure as DefaultMailRetrieved. The send is chained from the
  // completion closure, so a failed lookup publishes OtpNotSent and no code is asked for.
  getDefaultEmailUseCase_->execute({})
      .sink(
          [self = RequestHold(shared_from_this()), weak](const Completion& completion) {
            if (completion.isFailure()) {
              self->endRequest(completion);
              self->publish(EmailForgetOutput::OtpNotSent{});
              return;
            }
            // Every request, the first and each resend, fetches the address again before a code.
            self->sendForgetAuthenticationEmailOtpUseCase_->execute({})
                .sink(
                    [hold = RequestHold(self.get())](const Completion& sent) {
                      // The request ends here on both outcomes, and a failed send also tells the
                      // screen to offer the resend again.
                      hold->endRequest(sent);
                      if (sent.isFailure()) hold->publish(EmailForgetOutput::OtpNotSent{});
                    },
                    [weak](const EmptyResponseModel&) {
                      if (auto model = weak.lock()) model->publish(EmailForgetOutput::OtpReSent{});
                    })
                .store(self->cancellables_);
          },
          [weak](const GetDefaultMailResponseModel& reply) {
            if (auto self = weak.lock()) self->publish(EmailForgetOutput::DefaultMailRetrieved{reply.value});
          })
      .store(cancellables_);
}

void EmailForgetAuthenticationViewModel::submitOtp() {
  if (!beginRequest()) return;
  std::weak_ptr<EmailForgetAuthenticationViewModel> weak = weak_from_this();
  // The code sent is whatever `otp` holds when SubmitOtp is handled, so the screen must write it
  // before sending that input.
  verifyForgetAuthenticationEmailOtpUseCase_->execute({.otp = otp})
      .sink(
          [self = RequestHold(shared_from_this())](const Completion& completion) {
            if (!completion.isFailure()) return self->endRequest(completion);
            // A refused code ends the session; a reply that does not decode may be sent again.
            if (auto refused = std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
              self->refuseRequest(std::make_shared<AuthError>(refused->message()));
            } else {
              self->refuseRequest(shownFailure(completion.error()));
            }
          },
          [weak](const EmptyResponseModel&) {
            if (auto self = weak.lock()) self->publish(EmailForgetOutput::OtpSubmitted{});
          })
      .store(cancellables_);
}

}  // namespace talvex
