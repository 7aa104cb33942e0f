// The password gate of the update flow: the shared password form with the update request for the
// picked item. An accepted password opens the item's update screen; any failure of the check ends
// the session (an AuthError popup with "exit").
// Nib "PasswordUpdateAuthenticationViewController"; it resolves "PasswordUpdateAuthenticationUseCase".
// Thread contract: the screen on the main queue; replies on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_PASSWORD_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_PASSWORD_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/checks/password_check_view_controller.h"
#include "TalvexFramework/flows/checks/password_check_view_model.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"

namespace talvex {

class PasswordUpdateAuthenticationUseCase;

class PasswordUpdateAuthenticationViewModel final : public PasswordCheckViewModel, public UpdateGateStep {
 public:
  explicit PasswordUpdateAuthenticationViewModel(std::shared_ptr<PasswordUpdateAuthenticationUseCase> useCase)
      : passwordUpdateAuthenticationUseCase_(std::move(useCase)) {}

 protected:
  CheckCall<EmptyResponseModel> checkPassword(const std::string& password) override;

 private:
  const std::shared_ptr<PasswordUpdateAuthenticationUseCase> passwordUpdateAuthenticationUseCase_;
};

class PasswordUpdateAuthenticationViewController final : public PasswordCheckViewController,
                                                         public UpdateGateViewController {
 public:
  PasswordUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                             std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<PasswordUpdateAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<PasswordUpdateAuthenticationViewModel>(passwordViewModel());
  }

  void viewDidLoad() override;

 protected:
  void checkPassed() override { navigateToUpdateStep(*this); }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_PASSWORD_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
