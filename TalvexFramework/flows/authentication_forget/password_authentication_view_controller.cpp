#include "TalvexFramework/flows/authentication_forget/password_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

namespace {

constexpr const char* kScreen = "PasswordAuthenticationViewController";

// The bundle's image `name` as a template, tinted by its view.
platform::ui::UIImagePtr templateImage(const char* name) {
  auto image = platform::graphics::UIImage::named(name, frameworkBundle().get());
  return image ? image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

}  // namespace

PasswordAuthenticationViewController::PasswordAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<PasswordAuthenticationViewModel>(
          internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"),
          internal::resolved<AuthenticatePasswordUseCase>("AuthenticatePasswordUseCase"))) {}

void PasswordAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  auto self = sharedAs<PasswordAuthenticationViewController>();
  auto button = internal::requireOutlet(submitButton, kScreen, "submitButton");
  button->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  button->addTarget(self, &PasswordAuthenticationViewController::submitButtonAction,
                    ui::UIControlEvents::touchUpInside);
  internal::requireOutlet(createPasswordLbl, kScreen, "createPasswordLbl")->text = texts::typeYourPassword();
  auto field = internal::requireOutlet(passwordTF, kScreen, "passwordTF");
  field->placeholder = texts::password();
  field->font = internal::fontNamed(secondFont(), 15);
  field->validator = screenViewModel_->passwordValidator();

  auto eye = internal::requireOutlet(passowrdEyeImage, kScreen, "passowrdEyeImage");
  if (eye->image) eye->image = eye->image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate);
  eye->setTintColor(primaryColor());
  auto eyeTap = std::make_shared<ui::UITapGestureRecognizer>();
  eyeTap->addTarget(self, &PasswordAuthenticationViewController::showHidePasswordField);
  eye->addGestureRecognizer(eyeTap);
  internal::addDismissKeyboardTap(*this);
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void PasswordAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<PasswordAuthenticationViewController> weak = sharedAs<PasswordAuthenticationViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const PasswordAuthenticationViewModel::Output&) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              moveOnAfterCheck(*self, *self->screenViewModel_->authenticationConfigurationsViewModel());
            })
      .store(cancellables);
}

void PasswordAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (!screenViewModel_->passwordValidator()->isValid()) {
    if (auto field = passwordTF.lock()) field->textFieldDidChange(*field);
    return;
  }
  input_.send(PasswordAuthenticationViewModel::SubmitPassword{});
}

void PasswordAuthenticationViewController::showHidePasswordField() {
  platform::dispatch::assertOnMainQueue();
  auto field = passwordTF.lock();
  auto eye = passowrdEyeImage.lock();
  if (!field || !eye) return;
  field->isSecureTextEntry = !field->isSecureTextEntry;
  eye->image = templateImage(field->isSecureTextEntry ? "hideEyeIcon" : "eyeIcon");
  eye->setTintColor(primaryColor());
}

}  // namespace talvex
