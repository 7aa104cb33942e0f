/*
 * Specializes the shared new-password screen for the forget flow. Its view model submits through
 * the registry's forget-password use case, and an accepted password opens a success popup whose
 * "exit" button then shows the forget success popup.
 */
#include "TalvexFramework/flows/authentication_forget/forget_password_view_controller.h"

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"

namespace talvex {

namespace ui = platform::ui;

ForgetPasswordViewController::ForgetPasswordViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : NewPasswordScreen(
          std::move(nibName), std::move(bundle),
          std::make_shared<ForgetPasswordViewModel>(
              DIContainer::shared().resolve<SubmitForgetPasswordUseCase>("SubmitForgetPasswordUseCase"))) {}

void ForgetPasswordViewController::passwordAccepted() {
  // Captured strongly, so the controller outlives this screen's own teardown until the popup drops
  // the action.
  auto self = sharedAs<ForgetPasswordViewController>();
  // "exit" closes this popup; the forget success popup goes up once it is gone.
  auto exit = [self](ui::UIViewController& popup) {
    auto showSuccess = [self] { self->showForgetSuccessPopup(); };
    // While the popup's dismissal is animating, the success popup waits for the transition's
    // completion; with no coordinator it shows at once.
    if (auto coordinator = popup.transitionCoordinator()) {
      coordinator->animate(nullptr, showSuccess);
    } else {
      showSuccess();
    }
  };
  CustomPopupVC::presentOver(*this, CustomPopupVC::make({.firstButtonAction = std::move(exit),
                                                         .firstButtonTitle = localized("exit"),
                                                         .bodyText = "updatedSuccessfully",
                                                         .popupType = PopupType::success,
                                                         .hasCloseButton = false}));
}

}  // namespace talvex
