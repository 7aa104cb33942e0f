// The password check of authentication (step kind 4), on the shared password form: a password that
// the server accepts moves the authentication engine on, any failure ends the session ("exit").
// Built with the nib "PasswordAuthenticationViewController" of the framework bundle; it resolves
// "AuthenticationConfigurationsViewModel" and "AuthenticatePasswordUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/password_authentication_view_model.h"
#include "TalvexFramework/flows/checks/password_check_view_controller.h"

namespace talvex {

class PasswordAuthenticationViewController final : public PasswordCheckViewController {
 public:
  // PasswordAuthenticationViewController("PasswordAuthenticationViewController", frameworkBundle())
  PasswordAuthenticationViewController(std::optional<std::string> nibName,
                                       std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<PasswordAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<PasswordAuthenticationViewModel>(passwordViewModel());
  }

 protected:
  void checkPassed() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_CONTROLLER_H_
