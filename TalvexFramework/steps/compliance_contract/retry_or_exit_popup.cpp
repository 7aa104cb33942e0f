/*
 * Builds the error popup of a failed compliance or contract call. Exit reports the error through
 * finishWithFailure(). An AuthError gets exit alone; any other error gets retry first and exit
 * second.
 */
#include "TalvexFramework/steps/compliance_contract/retry_or_exit_popup.h"

#include <utility>

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"

namespace talvex {

namespace ui = platform::ui;

void presentRetryOrExitPopup(ui::UIViewController& screen, const std::shared_ptr<const TalvexError>& error,
                             std::function<void()> retry) {
  // Held weakly so the popup's action does not keep the screen alive. Exit does nothing once the
  // screen is gone.
  std::weak_ptr<ui::UIViewController> weak = screen.sharedAs<ui::UIViewController>();
  auto exit = [weak, error](ui::UIViewController&) {
    if (auto self = weak.lock()) finishWithFailure(*error, self);
  };
  CustomPopupVC::Arguments arguments{.firstButtonAction = exit,
                                     .firstButtonTitle = texts::exitText(),
                                     .bodyText = error->message(),
                                     .popupType = PopupType::error,
                                     .hasCloseButton = false};
  // The arguments start in the AuthError layout and are rewritten for every other error.
  if (!std::dynamic_pointer_cast<const AuthError>(error)) {
    arguments.firstButtonTitle = texts::retry();
    arguments.firstButtonAction = [retry = std::move(retry)](ui::UIViewController&) { retry(); };
    arguments.secondButtonTitle = texts::exitText();
    arguments.secondButtonAction = exit;
  }
  CustomPopupVC::presentOver(screen, CustomPopupVC::make(std::move(arguments)));
}

}  // namespace talvex
