/*
 * Builds the onboarding password screen and its layout in code. The constructor creates the view
 * model from the shared configuration and the registry's SubmitPasswordUseCase. viewDidLoad styles
 * the form and installs both validators and the keyboard observers. bind sends every view-model
 * output to the next step and follows password edits to refresh the retype rule.
 * togglePasswordVisibility is also used by the shared new-password form, and registerPasswordNib
 * makes passwordNib the builder for the "PasswordViewController" nib name.
 */
#include "TalvexFramework/steps/contact_credentials/password/password_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/confidential_text_field.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

// SubmitPasswordUseCase is resolved at construction, so its registration must already have run.
PasswordViewController::PasswordViewController(std::optional<std::string> nibName,
                                               std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<PasswordViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<SubmitPasswordUseCase>("SubmitPasswordUseCase"))) {}

void PasswordViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  setupUI();
  // These locks are unchecked: the outlets must be connected by the time viewDidLoad runs, and
  // setupUI makes the same assumption.
  passwordTF.lock()->validator = screenViewModel_->passwordValidator();
  reTypePasswordTF.lock()->validator = screenViewModel_->retypePasswordValidator();

  std::weak_ptr<PasswordViewController> weak = sharedAs<PasswordViewController>();
  auto& center = ui::NotificationCenter::defaultCenter();
  // The tokens are kept in members so the observers stay registered for the screen's life, and
  // both capture the screen weakly. Showing the keyboard scrolls the form to offset 30; hiding it
  // restores offset 0.
  keyboardShown_ = center.addObserver(ui::kKeyboardWillShowNotification, nullptr, [weak](const ui::Notification&) {
    if (auto self = weak.lock(); self && self->scrollView.lock())
      self->scrollView.lock()->setContentOffset({0, 30}, true);
  });
  keyboardHidden_ = center.addObserver(ui::kKeyboardWillHideNotification, nullptr, [weak](const ui::Notification&) {
    if (auto self = weak.lock(); self && self->scrollView.lock())
      self->scrollView.lock()->setContentOffset({0, 0}, true);
  });
}

void PasswordViewController::bind() {
  bindLoading();
  bindError();
  // Every output, whatever its case, moves the flow to the next step; the output's content is
  // ignored.
  bindOutputs(*this, screenViewModel_->transform(input.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<PasswordViewController>& self, const PasswordViewModel::Output&) {
                self->screenViewModel_->configurationViewModel()->navigateToNextStep(self);
              });

  std::weak_ptr<PasswordViewController> weak = sharedAs<PasswordViewController>();

  // The password's edits: each one gives the retype field a validator for the new password.
  auto field = passwordTF.lock();
  // Replaces any earlier publisher so that only this subscription sees the edits.
  field->changePublisher.emplace();
  field->changePublisher->eraseToAnyPublisher()
      .sink([](const platform::reactive::Completion&) {},
            [weak](const std::string& password) {
              if (auto self = weak.lock()) self->passwordChanged(password);
            })
      .store(cancellables);
}

void PasswordViewController::passwordChanged(const std::string& password) {
  platform::dispatch::assertOnMainQueue();
  // Each password edit gets a fresh retype validator, set on the view model and on the field. Only
  // a non-empty retype text has its error message redone.
  auto validator = std::make_shared<ReTypePasswordValidator>(password);
  screenViewModel_->setRetypePasswordValidator(validator);
  auto retype = reTypePasswordTF.lock();
  retype->validator = validator;
  if (!retype->text.empty()) retype->errorLabel->text = localized(validator->validate(retype->text));
}

void PasswordViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  auto submit = submitButton.lock();
  submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  createPasswordLbl.lock()->text = localized("createPassword");
  auto password = passwordTF.lock();
  auto retype = reTypePasswordTF.lock();
  password->placeholder = localized("type_your_password");
  retype->placeholder = localized("type_your_confirm_password");
  for (const auto& field : {password, retype}) field->font = secondFontOf(15);
  const auto self = sharedAs<PasswordViewController>();
  // Template rendering lets the primary tint colour the eyes. Enabling interaction is what lets
  // the tap recognizers below fire on image views.
  for (const auto& eye : {passowrdEyeImage.lock(), retypePasswordEyeImage.lock()}) {
    if (eye->image)
      eye->image = eye->image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate);
    eye->setTintColor(primaryColor());
    eye->isUserInteractionEnabled = true;
  }
  auto passwordEye = std::make_shared<ui::UITapGestureRecognizer>();
  passwordEye->addTarget(self, &PasswordViewController::showHidePasswordField);
  passowrdEyeImage.lock()->addGestureRecognizer(passwordEye);
  auto retypeEye = std::make_shared<ui::UITapGestureRecognizer>();
  retypeEye->addTarget(self, &PasswordViewController::showHideReTypePasswordField);
  retypePasswordEyeImage.lock()->addGestureRecognizer(retypeEye);
  auto dismiss = std::make_shared<ui::UITapGestureRecognizer>();
  // Lets taps still reach the fields and buttons while also ending editing.
  dismiss->cancelsTouchesInView = false;
  dismiss->addTarget(self, &PasswordViewController::dismissKeyboard);
  view()->addGestureRecognizer(dismiss);
}

void PasswordViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // When invalid, both error texts are refreshed, retype first, each from its field's current
  // validator or left blank, and nothing is sent. When valid, one SubmitPassword input goes to the
  // view model.
  if (!screenViewModel_->isValid()) {
    for (const auto& field : {reTypePasswordTF.lock(), passwordTF.lock()}) {
      field->errorLabel->text = field->validator ? localized(field->validator->validate(field->text)) : "";
    }
    return;
  }
  input.send(PasswordViewModel::SubmitPassword{});
}

void PasswordViewController::showHidePasswordField() {
  togglePasswordVisibility(*passwordTF.lock(), *passowrdEyeImage.lock());
}

void PasswordViewController::showHideReTypePasswordField() {
  togglePasswordVisibility(*reTypePasswordTF.lock(), *retypePasswordEyeImage.lock());
}

void PasswordViewController::dismissKeyboard() { view()->endEditing(true); }

void togglePasswordVisibility(ui::UITextField& textField, ui::UIImageView& eyeImageView) {
  platform::dispatch::assertOnMainQueue();
  // Flips secure entry, then picks the icon from the new state: a secure field shows "hideEyeIcon"
  // and a plain one shows "eyeIcon". This matches the nib's starting "hideEyeIcon" on fields that
  // start secure.
  textField.isSecureTextEntry = !textField.isSecureTextEntry;
  eyeImageView.image = templateImage(textField.isSecureTextEntry ? "hideEyeIcon" : "eyeIcon");
  eyeImageView.setTintColor(primaryColor());
}

namespace {

// Builds a field that starts hidden and hints the password content type, under the given
// accessibility identifier.
std::shared_ptr<ConfidentialTextField> passwordField(std::string identifier, ui::CGRect frame) {
  auto field = ConfidentialTextField::make(frame);
  field->accessibilityIdentifier = std::move(identifier);
  field->isSecureTextEntry = true;
  field->textContentType = ui::UITextContentType::password;
  return field;
}

// The form in a scroll view: the title, the two fields each with its eye at its trailing end,
// and the submit button.
std::vector<std::shared_ptr<ui::UIView>> passwordNib(ui::UIResponder* owner) {
  using Screen = PasswordViewController;
  // Frames are absolute and derived from the screen width. For example, on a 390-wide screen the
  // fields are 342 wide at x 24, and each eye sits at x 334, inside its field's trailing end and
  // 10 points below the field's top.
  const NibOutlets<Screen> outlets(owner);
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto root = nibRootView();
  auto scroll = outlets.connect(&Screen::scrollView, formScrollView(*root));
  auto title = outlets.connect(&Screen::createPasswordLbl,
                               named<ui::UILabel>("createPasswordLbl", ui::CGRect{24, 120, width - 48, 32}));
  auto password = outlets.connect(&Screen::passwordTF, passwordField("passwordTF", {24, 200, width - 48, 44}));
  auto retype =
      outlets.connect(&Screen::reTypePasswordTF, passwordField("reTypePasswordTF", {24, 290, width - 48, 44}));
  auto passwordEye = outlets.connect(&Screen::passowrdEyeImage,
                                     named<ui::UIImageView>("passowrdEyeImage", ui::CGRect{width - 56, 210, 24, 24}));
  auto retypeEye =
      outlets.connect(&Screen::retypePasswordEyeImage,
                      named<ui::UIImageView>("retypePasswordEyeImage", ui::CGRect{width - 56, 300, 24, 24}));
  passwordEye->image = templateImage("hideEyeIcon");
  retypeEye->image = templateImage("hideEyeIcon");
  // The submit button sits 120 points above the bottom of the screen, for example at y 724 on an
  // 844-high screen.
  auto submit =
      outlets.connect(&Screen::submitButton,
                      named<CustomButton>("submitButton", ui::CGRect{24, screen.size.height - 120, width - 48, 48}));
  addSubviews(*scroll, {title, password, retype, passwordEye, retypeEye, submit});
  // The submit action is wired only when outlets.owner() yields a screen; otherwise the views are
  // built without it.
  if (auto* screenOwner = outlets.owner()) {
    submit->addTarget(screenOwner->sharedAs<PasswordViewController>(), &PasswordViewController::submitButtonAction,
                      ui::touchUpInside);
  }
  return {root};
}

}  // namespace

// Registers the builder in the framework bundle under the screen's class name, so loading that nib
// name calls passwordNib with the owner.
void registerPasswordNib() { ui::UINib::registerNib("PasswordViewController", frameworkBundle().get(), &passwordNib); }

}  // namespace talvex
