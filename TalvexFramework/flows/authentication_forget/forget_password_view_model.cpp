/*
 * Submits the new password and its retyped copy in one request once both validators accept them,
 * and publishes PasswordSubmitted on the reply's value.
 */
#include "TalvexFramework/flows/authentication_forget/forget_password_view_model.h"

#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

void ForgetPasswordViewModel::handle(const ForgetPasswordInput::Type&) {
  // Validity is checked before beginRequest, so invalid input never enters the request state.
  if (!passwordValidator->isValid() || !retypePasswordValidator->isValid()) return;
  if (!beginRequest()) return;
  // Only the completion handler holds the view model strongly; a view model already gone publishes
  // nothing.
  std::weak_ptr<ForgetPasswordViewModel> weak = weak_from_this();
  submitForgetPasswordUseCase_
      ->execute({.newPassword = passwordValidator->text(), .confirmPassword = retypePasswordValidator->text()})
      .sink([self = RequestHold(shared_from_this())](
                const platform::reactive::Completion& completion) { self->endRequest(completion); },
            [weak](const EmptyResponseModel&) {
              if (auto self = weak.lock()) self->publish(ForgetPasswordOutput::PasswordSubmitted{});
            })
      .store(cancellables_);
}

}  // namespace talvex
