/*
 * Drives the shared password form. viewDidLoad wires the outlets, the view model's validator and
 * the eye toggle, and bind feeds the input subject into the view model's transform. The field and
 * the view model share one RequiredFieldValidator, so the view model reads the typed password from
 * it and not from the input. Every outlet except scrollView is required: a missing one stops the
 * app with the screen and outlet name.
 */
#include "TalvexFramework/flows/checks/password_check_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

constexpr const char* kScreen = "PasswordCheckViewController";

// The bundle's image `name` as a template, tinted by its view.
ui::UIImagePtr templateImage(const char* name) {
  // Null when the bundle has no image by that name, and the eye then shows no image.
  auto image = platform::graphics::UIImage::named(name, frameworkBundle().get());
  return image ? image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

}  // namespace

PasswordCheckViewController::PasswordCheckViewController(std::optional<std::string> nibName,
                                                         std::shared_ptr<const platform::foundation::Bundle> bundle,
                                                         std::shared_ptr<PasswordCheckViewModel> model)
    : BaseViewController(std::move(nibName), std::move(bundle)), screenViewModel_(std::move(model)) {}

void PasswordCheckViewController::viewDidLoad() {
  // Set before the base viewDidLoad runs, so the base already has this view model when it runs.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  auto self = sharedAs<PasswordCheckViewController>();
  auto button = internal::requireOutlet(submitButton, kScreen, "submitButton");
  button->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  button->addTarget(self, &PasswordCheckViewController::submitButtonAction, ui::UIControlEvents::touchUpInside);
  internal::requireOutlet(createPasswordLbl, kScreen, "createPasswordLbl")->text = texts::typeYourPassword();
  auto field = internal::requireOutlet(passwordTF, kScreen, "passwordTF");
  field->placeholder = texts::password();
  field->font = internal::fontNamed(secondFont(), 15);
  // The same validator object the view model checks in handle, so what the field holds after each
  // edit is what gets sent.
  field->validator = screenViewModel_->passwordValidator();

  auto eye = internal::requireOutlet(passowrdEyeImage, kScreen, "passowrdEyeImage");
  // Made a template so the tint below colors it. An eye with no image is left as it is.
  if (eye->image) eye->image = eye->image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate);
  eye->setTintColor(primaryColor());
  auto eyeTap = std::make_shared<ui::UITapGestureRecognizer>();
  eyeTap->addTarget(self, &PasswordCheckViewController::showHidePasswordField);
  eye->addGestureRecognizer(eyeTap);
  internal::addDismissKeyboardTap(*this);
  // The tokens live in keyboardTokens_ as long as the controller does. With no scroll view
  // connected, no keyboard observing is set up.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

void PasswordCheckViewController::bind() {
  bindError();
  bindLoading();
  // Any output means the password was accepted, so its value is ignored and checkPassed hands
  // control to the flow.
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<PasswordCheckViewController>& self, const PasswordCheckViewModel::Output&) {
                self->checkPassed();
              });
}

void PasswordCheckViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // Checked here as well so an empty field shows its message instead of sending. The view model
  // checks again before any request.
  if (!screenViewModel_->passwordValidator()->isValid()) {
    // Replaying a change makes the field run its validator and show the required-field message.
    if (auto field = passwordTF.lock()) field->textFieldDidChange(*field);
    return;
  }
  // The input carries no password: the view model takes it from the shared validator.
  input_.send(PasswordCheckInput::SubmitPassword{});
}

void PasswordCheckViewController::showHidePasswordField() {
  platform::dispatch::assertOnMainQueue();
  auto field = passwordTF.lock();
  auto eye = passowrdEyeImage.lock();
  if (!field || !eye) return;
  field->isSecureTextEntry = !field->isSecureTextEntry;
  // The icon follows the new state: hideEyeIcon while the text is hidden, eyeIcon while it shows.
  eye->image = templateImage(field->isSecureTextEntry ? "hideEyeIcon" : "eyeIcon");
  eye->setTintColor(primaryColor());
}

}  // namespace talvex
