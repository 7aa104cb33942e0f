/*
 * Adapts the shared security-question form to authentication. The constructor builds the screen's
 * view model from the registry's use cases and the session engine. checkPassed hands the move to
 * the next step to the engine. questionNotFetched offers a retry-or-exit popup when no question
 * could be loaded. The popup's actions hold the screen weakly, so a tap does nothing once the
 * screen has gone.
 */
#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_controller.h"

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"

namespace talvex {

namespace ui = platform::ui;

SecurityQuestionAuthenticationViewController::SecurityQuestionAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : SecurityQuestionCheckViewController(
          std::move(nibName), std::move(bundle),
          [] {
            // The base class takes the view model as an argument, so this immediately invoked
            // lambda builds it before the base is constructed. It resolves both use cases and the
            // engine once for each screen.
            auto validate = internal::resolved<ValidateSecurityQuestionAuthenticationUseCase>(
                "ValidateSecurityQuestionAuthenticationUseCase");
            auto engine = resolvedAuthenticationEngine();
            auto get = internal::resolved<GetSecurityQuestionUseCase>("GetSecurityQuestionUseCase");
            return std::make_shared<SecurityQuestionAuthenticationViewModel>(std::move(engine), std::move(get),
                                                                             std::move(validate));
          }(),
          texts::securityQuestionAuthenticationContent()) {}

void SecurityQuestionAuthenticationViewController::checkPassed() {
  // The screen decides nothing about what follows; moveOnAfterCheck gets the engine that the view
  // model holds.
  moveOnAfterCheck(*this, *screenViewModel()->authenticationConfigurationsViewModel());
}

void SecurityQuestionAuthenticationViewController::questionNotFetched(const std::shared_ptr<const TalvexError>& error) {
  // The popup's actions capture the screen weakly, so they do not keep it alive.
  std::weak_ptr<SecurityQuestionAuthenticationViewController> weak =
      sharedAs<SecurityQuestionAuthenticationViewController>();
  // The body shows the failure's own message. With no close button, the applicant can leave the
  // popup only through retry or exit.
  auto popup = CustomPopupVC::make({.firstButtonAction =
                                        [weak](ui::UIViewController&) {
                                          // Retry asks the shared form to fetch a question again.
                                          if (auto self = weak.lock()) self->fetchQuestion();
                                        },
                                    .secondButtonAction =
                                        [weak, error](ui::UIViewController&) {
                                          // Exit passes the very error that failed the fetch to
                                          // finishWithFailure, together with the screen.
                                          if (auto self = weak.lock()) finishWithFailure(*error, self);
                                        },
                                    .firstButtonTitle = texts::retry(),
                                    .secondButtonTitle = texts::exitText(),
                                    .bodyText = error->message(),
                                    .popupType = PopupType::error,
                                    .hasCloseButton = false});
  CustomPopupVC::presentOver(*this, popup);
}

}  // namespace talvex
