#include "TalvexFramework/flows/authentication_forget/forget_change_view_controllers.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/device/device_model_name.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_screens.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/device/device.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

namespace {

ui::UIFont secondFontOf(double size) {
  return ui::UIFont::named(secondFont(), size).value_or(ui::UIFont::systemFont(size));
}

void tintAsTemplate(ui::UIImageView& view) {
  if (view.image) view.image = view.image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
  view.setTintColor(primaryColor());
}

// Runs `action` once the transition running in `screen`'s window has ended (at once when none runs).
void afterTransition(ui::UIViewController& screen, std::function<void()> action) {
  if (auto coordinator = screen.transitionCoordinator()) {
    coordinator->animate(nullptr, std::move(action));
    return;
  }
  action();
}

}  // namespace

void togglePasswordVisibility(ui::UITextField& textField, ui::UIImageView& eyeImageView) {
  const bool show = textField.isSecureTextEntry;
  textField.isSecureTextEntry = !show;
  eyeImageView.image = ui::UIImage::named(show ? "eyeIcon" : "hideEyeIcon", frameworkBundle().get());
  tintAsTemplate(eyeImageView);
}

// New password

ForgetPasswordViewController::ForgetPasswordViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<ForgetPasswordViewModel>(
          DIContainer::shared().resolve<SubmitForgetPasswordUseCase>("SubmitForgetPasswordUseCase"))) {}

void ForgetPasswordViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  auto self = sharedAs<ForgetPasswordViewController>();
  if (auto submit = submitButton.lock()) submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  if (auto title = createPasswordLbl.lock()) title->text = localized("updatePassword");
  auto password = passwordTF.lock();
  auto retype = reTypePasswordTF.lock();
  if (password) {
    password->placeholder = localized("newPassword");
    password->font = secondFontOf(15);
    password->validator = screenViewModel_->passwordValidator;
  }
  if (retype) {
    retype->placeholder = localized("type_your_confirm_password");
    retype->font = secondFontOf(15);
    retype->validator = screenViewModel_->retypePasswordValidator;
  }
  auto addEyeTap = [&self](const std::weak_ptr<ui::UIImageView>& weakEye,
                           void (ForgetPasswordViewController::*action)()) {
    auto eye = weakEye.lock();
    if (!eye) return;
    tintAsTemplate(*eye);
    auto tap = std::make_shared<ui::UITapGestureRecognizer>();
    tap->addTarget(self, action);
    eye->addGestureRecognizer(tap);
  };
  addEyeTap(passowrdEyeImage, &ForgetPasswordViewController::showHidePasswordField);
  addEyeTap(retypePasswordEyeImage, &ForgetPasswordViewController::showHideReTypePasswordField);
  auto tap = std::make_shared<ui::UITapGestureRecognizer>();
  tap->addTarget(self, &ForgetPasswordViewController::dismissKeyboard);
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
}

void ForgetPasswordViewController::bind() {
  bindLoading();
  bindError();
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
  if (auto password = passwordTF.lock()) {
    password->changePublisher.emplace();
    password->changePublisher->eraseToAnyPublisher()
        .sink([](const Completion&) {},
              [weak](const std::string& text) {
                if (auto self = weak.lock()) self->passwordChanged(text);
              })
        .store(cancellables);
  }
}

void ForgetPasswordViewController::passwordChanged(const std::string& password) {
  auto validator = std::make_shared<ReTypePasswordValidator>(password);
  screenViewModel_->retypePasswordValidator = validator;
  auto retype = reTypePasswordTF.lock();
  if (!retype) return;
  retype->validator = validator;
  if (!retype->text.empty()) retype->errorLabel->text = localized(validator->validate(retype->text));
}

void ForgetPasswordViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->passwordValidator->isValid() && screenViewModel_->retypePasswordValidator->isValid()) {
    input_.send(ForgetPasswordInput::SubmitPassword{});
    return;
  }
  for (const auto& weakField : {reTypePasswordTF, passwordTF}) {
    auto field = weakField.lock();
    if (!field) continue;
    field->errorLabel->text = field->validator ? localized(field->validator->validate(field->text)) : "";
  }
}

void ForgetPasswordViewController::showHidePasswordField() {
  auto field = passwordTF.lock();
  auto eye = passowrdEyeImage.lock();
  if (field && eye) togglePasswordVisibility(*field, *eye);
}

void ForgetPasswordViewController::showHideReTypePasswordField() {
  auto field = reTypePasswordTF.lock();
  auto eye = retypePasswordEyeImage.lock();
  if (field && eye) togglePasswordVisibility(*field, *eye);
}

void ForgetPasswordViewController::dismissKeyboard() { view()->endEditing(true); }

// New device

ForgetDeviceUDIDViewController::ForgetDeviceUDIDViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<ForgetDeviceUDIDViewModel>(
          DIContainer::shared().resolve<ForgetDeviceUDIDUseCase>("ForgetDeviceUDIDUseCase"))) {}

void ForgetDeviceUDIDViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  submit();
}

void ForgetDeviceUDIDViewController::submit() {
  auto vendor = platform::device::UIDevice::current().identifierForVendor();
  input_.send(ForgetDeviceInput::SubmitDeviceUDID{.udid = vendor ? vendor->uuidString() : std::string(),
                                                  .deviceModel = UIDeviceModel::modelName(),
                                                  .manufacturer = "iOS"});
}

void ForgetDeviceUDIDViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<ForgetDeviceUDIDViewController> weak = sharedAs<ForgetDeviceUDIDViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const ForgetDeviceOutput::Type& output) {
              auto self = weak.lock();
              if (!self) return;
              if (std::holds_alternative<ForgetDeviceOutput::OnRetry>(output)) return self->submit();
              self->showForgetSuccessPopup();
            })
      .store(cancellables);
}

void ForgetDeviceUDIDViewController::bindError() {
  auto errors = screenViewModel_->error();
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
  if (!error) return;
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
