// The security-question check of authentication (step kind 5), on the shared security-question
// form: a right answer moves the engine on, a refused one ends the session ("exit"). A question
// that cannot be fetched offers "retry" (fetch it again) and "exit" (report, then close); an
// AuthError "exit" alone.
// Built with the nib "SecurityQuestionAuthenticationViewController" of the framework bundle; it
// resolves "ValidateSecurityQuestionAuthenticationUseCase", "AuthenticationConfigurationsViewModel"
// and "GetSecurityQuestionUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_model.h"
#include "TalvexFramework/flows/checks/security_question_check_view_controller.h"

namespace talvex {

class SecurityQuestionAuthenticationViewController final : public SecurityQuestionCheckViewController {
 public:
  // SecurityQuestionAuthenticationViewController("SecurityQuestionAuthenticationViewController", frameworkBundle())
  SecurityQuestionAuthenticationViewController(std::optional<std::string> nibName,
                                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<SecurityQuestionAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<SecurityQuestionAuthenticationViewModel>(questionViewModel());
  }

 protected:
  void checkPassed() override;
  // Without its question the screen has nothing to ask: "retry" fetches it again, "exit" reports
  // the failure to the host and closes.
  void questionNotFetched(const std::shared_ptr<const TalvexError>& error) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_
