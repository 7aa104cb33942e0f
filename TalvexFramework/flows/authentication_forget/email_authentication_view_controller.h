// The e-mail check of authentication (step kind 2): a one-time code sent to the applicant's
// e-mail address, on the shared code form; a verified code moves the engine on. Built with the nib
// "EmailAuthenticationViewController" of the framework bundle; it resolves
// "AuthenticationConfigurationsViewModel", "VerifyAuthenticationEmailOtpUseCase" and
// "SendAuthenticationEmailOtpUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/otp_authentication_view_model.h"
#include "TalvexFramework/flows/checks/code_check_view_controller.h"

namespace talvex {

class EmailAuthenticationViewController final : public CodeCheckViewController {
 public:
  // EmailAuthenticationViewController("EmailAuthenticationViewController", frameworkBundle())
  EmailAuthenticationViewController(std::optional<std::string> nibName,
                                    std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<EmailAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<EmailAuthenticationViewModel>(codeViewModel());
  }

 protected:
  void checkPassed() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_
