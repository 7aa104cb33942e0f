// The security-question gate of the update flow: the shared security-question form with the update
// requests for the picked item. A right answer opens the item's update screen, a wrong one ends the
// session; a question that cannot be had is shown as the base screen shows failures. Skip goes
// back to the hub.
// Nib "SecurityQuestionUpdateAuthenticationViewController"; it resolves
// "ValidateUpdateAuthenticationSecurityQuestionUseCase", "AuthenticationConfigurationsViewModel" and
// "GetUpdateAuthenticationSecurityQuestionUseCase", in this order.
// Thread contract: the screen on the main queue; replies on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SECURITY_QUESTION_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SECURITY_QUESTION_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "TalvexFramework/flows/checks/security_question_check_view_controller.h"
#include "TalvexFramework/flows/checks/security_question_check_view_model.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class GetUpdateAuthenticationSecurityQuestionUseCase;
class ValidateUpdateAuthenticationSecurityQuestionUseCase;

// Holds the authentication engine, as the authentication flow's step view models do; the gate never
// consults it.
class SecurityQuestionUpdateAuthenticationViewModel final : public SecurityQuestionCheckViewModel,
                                                            public AuthenticationStepViewModel,
                                                            public UpdateGateStep {
 public:
  SecurityQuestionUpdateAuthenticationViewModel(
      std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationsViewModel,
      std::shared_ptr<GetUpdateAuthenticationSecurityQuestionUseCase> getSecurityQuestionUseCase,
      std::shared_ptr<ValidateUpdateAuthenticationSecurityQuestionUseCase> validateUseCase);

 protected:
  CheckCall<SecurityQuestionModel> fetchQuestion() override;
  CheckCall<EmptyResponseModel> checkAnswer(const SecurityQuestionCheckInput::SubmitAnswer& answer) override;

 private:
  const std::shared_ptr<GetUpdateAuthenticationSecurityQuestionUseCase> getSecurityQuestionUseCase_;
  const std::shared_ptr<ValidateUpdateAuthenticationSecurityQuestionUseCase> validateSecurityQuestionUseCase_;
};

class SecurityQuestionUpdateAuthenticationViewController final : public SecurityQuestionCheckViewController,
                                                                 public UpdateGateViewController {
 public:
  SecurityQuestionUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                                     std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlet, set by the nib beside the form's.
  std::weak_ptr<platform::ui::UIButton> skipButton;

  std::shared_ptr<SecurityQuestionUpdateAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<SecurityQuestionUpdateAuthenticationViewModel>(questionViewModel());
  }

  void viewDidLoad() override;

  // Back to the hub, animated; nothing is sent.
  void skipButtonAction();

 protected:
  void checkPassed() override { navigateToUpdateStep(*this); }
  void questionNotFetched(const std::shared_ptr<const TalvexError>& error) override { showError(error); }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SECURITY_QUESTION_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
