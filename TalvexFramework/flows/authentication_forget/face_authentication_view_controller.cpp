#include "TalvexFramework/flows/authentication_forget/face_authentication_view_controller.h"

#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"

namespace talvex {

FaceAuthenticationViewController::FaceAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : FaceCheckViewController(
          std::move(nibName), std::move(bundle),
          std::make_shared<FaceAuthenticationViewModel>(
              resolvedAuthenticationEngine(), internal::resolved<AuthenticateFaceUseCase>("AuthenticateFaceUseCase"))) {
  // Resolved as the other face screens do; this screen keeps nothing of it.
  (void)internal::resolved<CustomerSharedData>("CustomerSharedData");
}

void FaceAuthenticationViewController::checkPassed() {
  moveOnAfterCheck(*this, *screenViewModel()->authenticationConfigurationsViewModel());
}

// The applicant left the check, and the host is told so.
void FaceAuthenticationViewController::captureClosedWithoutResult() {
  finishClosedByApplicant(sharedAs<FaceAuthenticationViewController>());
}

}  // namespace talvex
