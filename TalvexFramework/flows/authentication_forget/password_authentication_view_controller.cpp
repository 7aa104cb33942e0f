/*
 * Puts the authentication password check on the shared password form. The constructor builds the
 * view model from the engine and the password use case resolved by key. checkPassed runs after the
 * form reports an accepted password and moves the engine on.
 */
#include "TalvexFramework/flows/authentication_forget/password_authentication_view_controller.h"

#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"

namespace talvex {

// The engine comes from resolvedAuthenticationEngine and the use case from its registry key.
PasswordAuthenticationViewController::PasswordAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : PasswordCheckViewController(std::move(nibName), std::move(bundle),
                                  std::make_shared<PasswordAuthenticationViewModel>(
                                      resolvedAuthenticationEngine(),
                                      internal::resolved<AuthenticatePasswordUseCase>("AuthenticatePasswordUseCase"))) {
}

// Hands over the engine that this screen's view model holds.
void PasswordAuthenticationViewController::checkPassed() {
  moveOnAfterCheck(*this, *screenViewModel()->authenticationConfigurationsViewModel());
}

}  // namespace talvex
