/*
 * Runs the forget flow's password-check screen. The view model is built over the password use case
 * from the shared registry. viewDidLoad hands it forgetStep, ties the password field to its
 * validator and makes the eye image toggle the field's visibility on tap. Submit sends an input
 * only with a valid password. The view model's output reaches passwordAccepted, which pushes the
 * screen forgetViewController returns for the kind, or shows a popup leading back to the steps
 * list when it returns none.
 */
#include "TalvexFramework/flows/authentication_forget/forget_password_check_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_screens.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/password/password_view_controller.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

PasswordForgetAuthenticationViewController::PasswordForgetAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<PasswordForgetAuthenticationViewModel>(
          DIContainer::shared().resolve<PasswordForgetAuthenticationUseCase>("PasswordForgetAuthenticationUseCase"))) {}

void PasswordForgetAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  // Copied once, so forgetStep must be set before the view loads.
  screenViewModel_->forgetStep = forgetStep;
  BaseViewController::viewDidLoad();
  if (auto field = passwordTF.lock()) {
    field->validator = screenViewModel_->passwordValidator;
    field->placeholder = localized("password");
    field->font = contact_steps::fontOrSystem(regularFont(), 15);
  }
  if (auto submit = submitBtn.lock()) submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  contact_steps::attachDismissKeyboard(sharedAs<ui::UIViewController>());
  if (auto eye = passowrdEyeImage.lock()) {
    // Template rendering makes the image draw in the tint colour set on the next line.
    if (eye->image) eye->image = eye->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    eye->setTintColor(primaryColor());
    // The tap calls showHidePasswordField on this controller's shared instance.
    auto tap = std::make_shared<ui::UITapGestureRecognizer>();
    tap->addTarget(sharedAs<PasswordForgetAuthenticationViewController>(),
                   &PasswordForgetAuthenticationViewController::showHidePasswordField);
    eye->addGestureRecognizer(tap);
  }
}

void PasswordForgetAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const std::shared_ptr<PasswordForgetAuthenticationViewController>& self, const PasswordForgetOutput::Type&) {
        self->passwordAccepted();
      },
      WhenScreenGone::drop);
}

void PasswordForgetAuthenticationViewController::passwordAccepted() {
  platform::dispatch::assertOnMainQueue();
  // Without a kind, an accepted password leads nowhere.
  if (!forgetStep) return;
  // When a screen exists but there is no navigation controller, it returns without pushing and
  // without the popup.
  if (auto next = forgetViewController(*forgetStep)) {
    if (auto navigation = navigationController()) navigation->pushViewController(next, true);
    return;
  }
  // Phone and e-mail cannot be changed in this flow, and a kind whose screen this build lacks
  // cannot be either: the applicant is told so and goes back to the list of steps.
  const bool notHere = *forgetStep == TalvexForgetTypes::phone || *forgetStep == TalvexForgetTypes::email;
  // The popup's button holds this controller strongly, so returnToForgetSteps still has a screen
  // to work from after the popup closes.
  auto self = sharedAs<PasswordForgetAuthenticationViewController>();
  // Phone or e-mail shows the "forgetChangeNotAvailable" warning. Any other kind without a screen
  // shows the "unExpectedError" error. Either way the only button is "exit", which goes back to
  // the steps list.
  CustomPopupVC::presentOver(
      *this, CustomPopupVC::make({.firstButtonAction = [self](ui::UIViewController&) { returnToForgetSteps(*self); },
                                  .firstButtonTitle = localized("exit"),
                                  .bodyText = notHere ? "forgetChangeNotAvailable" : "unExpectedError",
                                  .popupType = notHere ? PopupType::warning : PopupType::error,
                                  .hasCloseButton = false}));
}

void PasswordForgetAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // Only a valid password is sent; the view model itself does not check validity.
  if (screenViewModel_->passwordValidator->isValid()) {
    input_.send(PasswordForgetInput::PasswordSubmitted{});
    return;
  }
  // Otherwise the field's textFieldDidChange runs again on its current text and no request starts.
  if (auto field = passwordTF.lock()) field->textFieldDidChange(*field);
}

void PasswordForgetAuthenticationViewController::showHidePasswordField() {
  auto field = passwordTF.lock();
  auto eye = passowrdEyeImage.lock();
  // Toggles only when both the field and the eye image are still loaded.
  if (field && eye) togglePasswordVisibility(*field, *eye);
}

void PasswordForgetAuthenticationViewController::backButtonAction() {
  // Pops without animation.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void PasswordForgetAuthenticationViewController::dismissKeyboard() { view()->endEditing(true); }

}  // namespace talvex
