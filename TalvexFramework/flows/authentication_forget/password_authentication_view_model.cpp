#include "TalvexFramework/flows/authentication_forget/password_authentication_view_model.h"

#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

PasswordAuthenticationViewModel::PasswordAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<AuthenticatePasswordUseCase> authenticatePasswordUseCase)
    : AuthenticationStepViewModelBase(std::move(engine)),
      authenticatePasswordUseCase_(std::move(authenticatePasswordUseCase)) {}

void PasswordAuthenticationViewModel::handle(const Input&) {
  if (!passwordValidator_->isValid()) return;
  if (!beginRequest()) return;
  sendLoading(true);
  const RequestHold self(std::static_pointer_cast<PasswordAuthenticationViewModel>(shared_from_this()));
  std::weak_ptr<PasswordAuthenticationViewModel> weak = self.get();
  authenticatePasswordUseCase_->execute({.password = passwordValidator_->text()})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->sendLoading(false);
            if (completion.isFailure()) self->sendError(authenticationFailure(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto model = weak.lock()) model->publish(PasswordSubmitted{});
          })
      .store(cancellables_);
}

}  // namespace talvex
