/*
 * Drives the forget flow's new-password and new-device screens. Each builds its view model from a
 * use case resolved in the DI container, sends user actions through a subject into the view
 * model's transform, and reacts to outputs on the main queue with success or failure popups. The
 * password screen submits when the inherited form asks it to. The device screen submits as soon as
 * it loads, and again on a retry output or the failure popup's retry button.
 */
#include "TalvexFramework/flows/authentication_forget/forget_change_view_controllers.h"

#include <iostream>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/device/device_model_name.h"
#include "TalvexFramework/core/device/vendor_identifier.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_screens.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/device/device.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

namespace {

// Runs `action` once the transition running in `screen`'s window has ended (at once when none runs).
void afterTransition(ui::UIViewController& screen, std::function<void()> action) {
  // Presenting while a dismissal is still animating can be refused, so the action waits for the
  // coordinator's completion.
  if (auto coordinator = screen.transitionCoordinator()) {
    coordinator->animate(nullptr, std::move(action));
    return;
  }
  action();
}

}  // namespace

// New password

ForgetPasswordViewController::ForgetPasswordViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : NewPasswordViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<ForgetPasswordViewModel>(
          DIContainer::shared().resolve<SubmitForgetPasswordUseCase>("SubmitForgetPasswordUseCase"))) {}

void ForgetPasswordViewController::viewDidLoad() {
  // The screen's view model is handed to the base class before the base viewDidLoad runs.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  setUpPasswordForm();
  // Keyboard observation needs the scroll view, and the screen holds the returned tokens for its
  // lifetime.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void ForgetPasswordViewController::bind() {
  bindLoading();
  bindError();
  // Captured weakly because the subscription is stored in the screen's own cancellables, so a
  // strong capture would keep the screen alive through itself.
  std::weak_ptr<ForgetPasswordViewController> weak = sharedAs<ForgetPasswordViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const ForgetPasswordOutput::Type&) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              // The popup's button holds the screen strongly, so the second popup can still be
              // shown after the first one is dismissed.
              auto hold = self;
              CustomPopupVC::presentOver(
                  *self, CustomPopupVC::make({.firstButtonAction =
                                                  [hold](ui::UIViewController& popup) {
                                                    // The second popup goes up once the first is gone.
                                                    afterTransition(popup, [hold] { hold->showForgetSuccessPopup(); });
                                                  },
                                              .firstButtonTitle = localized("exit"),
                                              .bodyText = "updatedSuccessfully",
                                              .popupType = PopupType::success,
                                              .hasCloseButton = false}));
            })
      .store(cancellables);
  bindPasswordEdits();
}

NewPasswordViewController::Rules ForgetPasswordViewController::rules() {
  return {screenViewModel_->passwordValidator, screenViewModel_->retypePasswordValidator};
}

void ForgetPasswordViewController::sendNewPassword() { input_.send(ForgetPasswordInput::SubmitPassword{}); }

// New device

ForgetDeviceUDIDViewController::ForgetDeviceUDIDViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<ForgetDeviceUDIDViewModel>(
          DIContainer::shared().resolve<ForgetDeviceUDIDUseCase>("ForgetDeviceUDIDUseCase"))) {}

void ForgetDeviceUDIDViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // The device is registered at once on load, with no user action.
  submit();
}

void ForgetDeviceUDIDViewController::submit() {
  input_.send(ForgetDeviceInput::SubmitDeviceUDID{
      .udid = vendorIdentifierText(), .deviceModel = UIDeviceModel::modelName(), .manufacturer = "iOS"});
}

void ForgetDeviceUDIDViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<ForgetDeviceUDIDViewController> weak = sharedAs<ForgetDeviceUDIDViewController>();
  // Outputs are handled on the main queue because popups are presented from there.
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const ForgetDeviceOutput::Type& output) {
              auto self = weak.lock();
              if (!self) return;
              // A retry output sends the same registration again; any other output counts as
              // success.
              if (std::holds_alternative<ForgetDeviceOutput::OnRetry>(output)) return self->submit();
              self->showForgetSuccessPopup();
            })
      .store(cancellables);
}

void ForgetDeviceUDIDViewController::bindError() {
  auto errors = screenViewModel_->error();
  // With no error publisher, no failure popup is ever shown.
  if (!errors) return;
  std::weak_ptr<ForgetDeviceUDIDViewController> weak = sharedAs<ForgetDeviceUDIDViewController>();
  errors->receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const std::shared_ptr<const TalvexError>& error) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bindError()" << std::endl;
                return;
              }
              self->showFailure(error);
            })
      .store(cancellables);
}

void ForgetDeviceUDIDViewController::showFailure(const std::shared_ptr<const TalvexError>& error) {
  // A null error shows nothing.
  if (!error) return;
  // Both buttons hold the screen strongly, so retry or cancel still acts after the popup has taken
  // over.
  auto self = sharedAs<ForgetDeviceUDIDViewController>();
  CustomPopupVC::presentOver(
      *this, CustomPopupVC::make({.firstButtonAction = [self](ui::UIViewController&) { self->submit(); },
                                  .secondButtonAction = [self](ui::UIViewController&) { returnToForgetSteps(*self); },
                                  .firstButtonTitle = localized("retry"),
                                  .secondButtonTitle = localized("cancel"),
                                  .bodyText = error->message(),
                                  .popupType = PopupType::error,
                                  .hasCloseButton = false}));
}

}  // namespace talvex
