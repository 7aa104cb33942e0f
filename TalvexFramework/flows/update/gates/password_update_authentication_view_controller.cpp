#include "TalvexFramework/flows/update/gates/password_update_authentication_view_controller.h"

#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"

namespace talvex {

CheckCall<EmptyResponseModel> PasswordUpdateAuthenticationViewModel::checkPassword(const std::string& password) {
  return withUpdateStep([&](TalvexUpdateTypes step) {
    return passwordUpdateAuthenticationUseCase_->execute({.password = password, .updateStep = step});
  });
}

PasswordUpdateAuthenticationViewController::PasswordUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : PasswordCheckViewController(
          std::move(nibName), std::move(bundle),
          std::make_shared<PasswordUpdateAuthenticationViewModel>(
              internal::resolved<PasswordUpdateAuthenticationUseCase>("PasswordUpdateAuthenticationUseCase"))) {}

void PasswordUpdateAuthenticationViewController::viewDidLoad() {
  screenViewModel()->setUpdateStep(updateStep);
  PasswordCheckViewController::viewDidLoad();
}

}  // namespace talvex
