/*
 * Gives the shared password check its request: the entered password goes in the use case's
 * password field.
 */
#include "TalvexFramework/flows/authentication_forget/password_authentication_view_model.h"

#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"

namespace talvex {

PasswordAuthenticationViewModel::PasswordAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<AuthenticatePasswordUseCase> authenticatePasswordUseCase)
    : AuthenticationStepViewModel(std::move(engine)),
      authenticatePasswordUseCase_(std::move(authenticatePasswordUseCase)) {}

// The reply is returned unchanged for the shared check to judge.
CheckCall<EmptyResponseModel> PasswordAuthenticationViewModel::checkPassword(const std::string& password) {
  return authenticatePasswordUseCase_->execute({.password = password});
}

}  // namespace talvex
