#include "TalvexFramework/flows/update/items/update_password_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/device/device_model_name.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_change_view_controllers.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/flows/update/items/update_password_device_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/device/device.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

// Password

UpdatePasswordViewController::UpdatePasswordViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<UpdatePasswordViewModel>(
          DIContainer::shared().resolve<SubmitUpdatePasswordUseCase>("SubmitUpdatePasswordUseCase"))) {}

void UpdatePasswordViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  auto self = sharedAs<UpdatePasswordViewController>();
  if (auto submit = submitButton.lock()) submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  if (auto title = createPasswordLbl.lock()) title->text = localized("updatePassword");
  const auto font = contact_steps::fontOrSystem(secondFont(), 15);
  if (auto password = passwordTF.lock()) {
    password->placeholder = localized("newPassword");
    password->font = font;
    password->validator = screenViewModel_->passwordValidator;
  }
  if (auto retype = reTypePasswordTF.lock()) {
    retype->placeholder = localized("type_your_confirm_password");
    retype->font = font;
    retype->validator = screenViewModel_->retypePasswordValidator;
  }
  auto addEyeTap = [&self](const std::weak_ptr<ui::UIImageView>& weakEye,
                           void (UpdatePasswordViewController::*action)()) {
    auto eye = weakEye.lock();
    if (!eye) return;
    if (eye->image) eye->image = eye->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    eye->setTintColor(primaryColor());
    auto tap = std::make_shared<ui::UITapGestureRecognizer>();
    tap->addTarget(self, action);
    eye->addGestureRecognizer(tap);
  };
  addEyeTap(passowrdEyeImage, &UpdatePasswordViewController::showHidePasswordField);
  addEyeTap(retypePasswordEyeImage, &UpdatePasswordViewController::showHideReTypePasswordField);
  contact_steps::attachDismissKeyboard(self);
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void UpdatePasswordViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<UpdatePasswordViewController> weak = sharedAs<UpdatePasswordViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const UpdatePasswordOutput::Type&) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->showUpdateSuccessPopup();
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

void UpdatePasswordViewController::passwordChanged(const std::string& password) {
  auto validator = std::make_shared<ReTypePasswordValidator>(password);
  screenViewModel_->retypePasswordValidator = validator;
  auto retype = reTypePasswordTF.lock();
  if (!retype) return;
  retype->validator = validator;
  if (!retype->text.empty()) retype->errorLabel->text = localized(validator->validate(retype->text));
}

void UpdatePasswordViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->passwordValidator->isValid() && screenViewModel_->retypePasswordValidator->isValid()) {
    input_.send(UpdatePasswordInput::SubmitPassword{});
    return;
  }
  for (const auto& weakField : {reTypePasswordTF, passwordTF}) {
    auto field = weakField.lock();
    if (!field) continue;
    field->errorLabel->text = field->validator ? localized(field->validator->validate(field->text)) : "";
  }
}

void UpdatePasswordViewController::showHidePasswordField() {
  auto field = passwordTF.lock();
  auto eye = passowrdEyeImage.lock();
  if (field && eye) togglePasswordVisibility(*field, *eye);
}

void UpdatePasswordViewController::showHideReTypePasswordField() {
  auto field = reTypePasswordTF.lock();
  auto eye = retypePasswordEyeImage.lock();
  if (field && eye) togglePasswordVisibility(*field, *eye);
}

// Device

UpdateDeviceUDIDViewController::UpdateDeviceUDIDViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<UpdateDeviceUDIDViewModel>(
          DIContainer::shared().resolve<UpdateDeviceUDIDUseCase>("UpdateDeviceUDIDUseCase"))) {}

void UpdateDeviceUDIDViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  submit();
}

void UpdateDeviceUDIDViewController::submit() {
  auto vendor = platform::device::UIDevice::current().identifierForVendor();
  input_.send(UpdateDeviceUDIDInput::SubmitDeviceUDID{.udid = vendor ? vendor->uuidString() : std::string(),
                                                      .deviceModel = UIDeviceModel::modelName(),
                                                      .manufacturer = "iOS"});
}

void UpdateDeviceUDIDViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<UpdateDeviceUDIDViewController> weak = sharedAs<UpdateDeviceUDIDViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const UpdateDeviceUDIDOutput::Type& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              if (std::holds_alternative<UpdateDeviceUDIDOutput::OnRetry>(output)) return self->submit();
              self->showUpdateSuccessPopup();
            })
      .store(cancellables);
}

void UpdateDeviceUDIDViewController::bindError() {
  auto errors = screenViewModel_->error();
  if (!errors) return;
  std::weak_ptr<UpdateDeviceUDIDViewController> weak = sharedAs<UpdateDeviceUDIDViewController>();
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

void UpdateDeviceUDIDViewController::showFailure(const std::shared_ptr<const TalvexError>& error) {
  if (!error) return;
  auto self = sharedAs<UpdateDeviceUDIDViewController>();
  CustomPopupVC::presentOver(
      *this, CustomPopupVC::make({.firstButtonAction = [self](ui::UIViewController&) { self->submit(); },
                                  .secondButtonAction = [self](ui::UIViewController&) { popToUpdateFeatureSteps(*self); },
                                  .firstButtonTitle = localized("retry"),
                                  .secondButtonTitle = localized("cancel"),
                                  .bodyText = error->message(),
                                  .popupType = PopupType::error,
                                  .hasCloseButton = false}));
}

}  // namespace talvex
