#include "TalvexFramework/flows/update/items/update_password_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/device/device_model_name.h"
#include "TalvexFramework/core/device/vendor_identifier.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/items/update_password_device_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/device/device.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

// Password

UpdatePasswordViewController::UpdatePasswordViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : NewPasswordViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<UpdatePasswordViewModel>(
          DIContainer::shared().resolve<SubmitUpdatePasswordUseCase>("SubmitUpdatePasswordUseCase"))) {}

void UpdatePasswordViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  setUpPasswordForm();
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
  bindPasswordEdits();
}

NewPasswordViewController::Rules UpdatePasswordViewController::rules() {
  return {screenViewModel_->passwordValidator, screenViewModel_->retypePasswordValidator};
}

void UpdatePasswordViewController::sendNewPassword() { input_.send(UpdatePasswordInput::SubmitPassword{}); }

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
  input_.send(UpdateDeviceUDIDInput::SubmitDeviceUDID{
      .udid = vendorIdentifierText(), .deviceModel = UIDeviceModel::modelName(), .manufacturer = "iOS"});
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
      *this,
      CustomPopupVC::make({.firstButtonAction = [self](ui::UIViewController&) { self->submit(); },
                           .secondButtonAction = [self](ui::UIViewController&) { popToUpdateFeatureSteps(*self); },
                           .firstButtonTitle = localized("retry"),
                           .secondButtonTitle = localized("cancel"),
                           .bodyText = error->message(),
                           .popupType = PopupType::error,
                           .hasCloseButton = false}));
}

}  // namespace talvex
