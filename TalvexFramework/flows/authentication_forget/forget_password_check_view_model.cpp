/*
 * Sends the typed password with the kind being replaced as one request. It publishes
 * PasswordSubmitted when a value arrives, and the completion ends the request state, failure
 * included.
 */
#include "TalvexFramework/flows/authentication_forget/forget_password_check_view_model.h"

#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

void PasswordForgetAuthenticationViewModel::handle(const PasswordForgetInput::Type&) {
  // The input is dropped when no kind is set or when beginRequest returns false.
  if (!forgetStep || !beginRequest()) return;
  passwordForgetAuthenticationUseCase_->execute({.password = passwordValidator->text(), .step = *forgetStep})
      .sink([self = RequestHold(shared_from_this())](
                const platform::reactive::Completion& completion) { self->endRequest(completion); },
            [self = RequestHold(shared_from_this())](const EmptyResponseModel&) {
              // Strongly held, so the output is published even if the screen has let the view
              // model go.
              self->publish(PasswordForgetOutput::PasswordSubmitted{});
            })
      .store(cancellables_);
}

}  // namespace talvex
