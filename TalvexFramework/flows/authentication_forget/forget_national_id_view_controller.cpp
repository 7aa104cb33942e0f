/*
 * Drives the forget flow's identity-check screen. The constructor builds the view model over two
 * use cases taken from the shared registry. viewDidLoad hands the view model forgetStep and ties
 * the number field to its validator, and bind routes the view model's one output to
 * numberAccepted. Submit sends an input only when the validator accepts the text. numberAccepted
 * then pushes the next screen, chosen by the kind.
 */
#include "TalvexFramework/flows/authentication_forget/forget_national_id_view_controller.h"

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_email_code_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_password_check_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

NationalIdForgetAuthenticationViewController::NationalIdForgetAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<NationalIdForgetAuthenticationViewModel>(
          DIContainer::shared().resolve<GenerateForgetRequestTokenUseCase>("GenerateForgetRequestTokenUseCase"),
          DIContainer::shared().resolve<InitializeForgetRequestUseCase>("InitializeForgetRequestUseCase"))) {}

void NationalIdForgetAuthenticationViewController::viewDidLoad() {
  // The kind is copied once, here, so a later change to this screen's forgetStep does not reach
  // the view model.
  viewModel = screenViewModel_;
  screenViewModel_->forgetStep = forgetStep;
  BaseViewController::viewDidLoad();
  // Outlets are weak: a field or button the nib did not connect is skipped rather than set up.
  if (auto field = nationalNumberTF.lock()) {
    field->validator = screenViewModel_->nationalIdOrPassportValidator;
    field->placeholder = localized("nationalIdOrPassportNumber");
    field->font = contact_steps::fontOrSystem(regularFont(), 15);
  }
  if (auto submit = submitBtn.lock()) submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  contact_steps::attachDismissKeyboard(sharedAs<ui::UIViewController>());
}

void NationalIdForgetAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<NationalIdForgetAuthenticationViewController>& self,
                 const NationalIdForgetOutput::Type&) { self->numberAccepted(); });
}

void NationalIdForgetAuthenticationViewController::numberAccepted() {
  auto navigation = navigationController();
  // Without a navigation controller or a kind, nothing is pushed and an accepted number leaves the
  // screen where it is.
  if (!navigation || !forgetStep) return;
  // For the password kind the e-mail code screen follows, with its kind fixed to password. Any
  // other kind, for example the device, goes to the password check carrying the same kind.
  if (*forgetStep == TalvexForgetTypes::password) {
    auto next = std::make_shared<EmailForgetAuthenticationViewController>(
        std::string("EmailForgetAuthenticationViewController"), frameworkBundle());
    next->forgetStep = TalvexForgetTypes::password;
    navigation->pushViewController(next, true);
  } else {
    auto next = std::make_shared<PasswordForgetAuthenticationViewController>(
        std::string("PasswordForgetAuthenticationViewController"), frameworkBundle());
    next->forgetStep = forgetStep;
    navigation->pushViewController(next, true);
  }
}

void NationalIdForgetAuthenticationViewController::submitButtonAction() {
  // Runs on the main queue because it reads the validator and sends into the input subject that
  // the view model listens on.
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->nationalIdOrPassportValidator->isValid()) {
    input_.send(NationalIdForgetInput::EmailSubmitted{});
    return;
  }
  // With invalid text nothing is sent; the field's own textFieldDidChange runs again on its
  // current text instead.
  if (auto field = nationalNumberTF.lock()) field->textFieldDidChange(*field);
}

void NationalIdForgetAuthenticationViewController::backButtonAction() {
  // Pops without animation.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void NationalIdForgetAuthenticationViewController::dismissKeyboard() { view()->endEditing(true); }

}  // namespace talvex
