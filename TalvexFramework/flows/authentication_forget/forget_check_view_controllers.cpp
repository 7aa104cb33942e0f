/*
 * Implements three screens of the forget flow: the identity-number check, the password check and
 * the e-mail one-time code. Each constructor builds its view model from use cases resolved by key
 * from the shared container. viewDidLoad hands the view model and `forgetStep` over before the
 * base class loads. bind subscribes to the view model's outputs on the main queue and holds the
 * screen only weakly. Taps reach the view model through a private input subject, and the outputs
 * decide which screen is pushed next. `forgetStep` is copied to the view model once, so it must be
 * set before the view loads.
 */
#include "TalvexFramework/flows/authentication_forget/forget_check_view_controllers.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_change_view_controllers.h"
#include "TalvexFramework/flows/authentication_forget/forget_screens.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/password/password_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/controls/otp/make_otp_field.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/layout_constraint.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

namespace {

// Falls back to the system font of the same size when the named regular font cannot be loaded, so
// a field is never left without a font.
ui::UIFont regularFontOf(double size) {
  return ui::UIFont::named(regularFont(), size).value_or(ui::UIFont::systemFont(size));
}

// Ends editing on any tap on the screen's root view. With `cancelsTouchesInView` off, the same tap
// still reaches the buttons and fields under it. Screen must provide `sharedAs` and
// `dismissKeyboard`.
template <class Screen>
void addDismissKeyboardTap(Screen& screen) {
  auto tap = std::make_shared<ui::UITapGestureRecognizer>();
  tap->addTarget(screen.template sharedAs<Screen>(), &Screen::dismissKeyboard);
  tap->cancelsTouchesInView = false;
  screen.view()->addGestureRecognizer(tap);
}

// Builds the next screen over the nib named `nib` in the framework bundle; every caller here
// passes the class name.
template <class Next>
std::shared_ptr<Next> makeScreen(const char* nib) {
  return std::make_shared<Next>(std::string(nib), frameworkBundle());
}

// Each key passed here is spelled exactly as the type it resolves.
template <class T>
std::shared_ptr<T> resolved(const char* key) {
  return DIContainer::shared().resolve<T>(key);
}

}  // namespace

// Identity check

NationalIdForgetAuthenticationViewController::NationalIdForgetAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<NationalIdForgetAuthenticationViewModel>(
          resolved<GenerateForgetRequestTokenUseCase>("GenerateForgetRequestTokenUseCase"),
          resolved<InitializeForgetRequestUseCase>("InitializeForgetRequestUseCase"))) {}

// The view model and `forgetStep` are set before the base viewDidLoad runs. A later change to this
// screen's `forgetStep` no longer reaches the view model.
void NationalIdForgetAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  screenViewModel_->forgetStep = forgetStep;
  BaseViewController::viewDidLoad();
  // Outlets are weak, so a field that is not connected or already gone is skipped silently.
  if (auto field = nationalNumberTF.lock()) {
    // The field and the submit check share the view model's validator, so both judge the same
    // text.
    field->validator = screenViewModel_->nationalIdOrPassportValidator;
    field->placeholder = localized("nationalIdOrPassportNumber");
    field->font = regularFontOf(15);
  }
  if (auto submit = submitBtn.lock()) submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  addDismissKeyboardTap(*this);
}

void NationalIdForgetAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<NationalIdForgetAuthenticationViewController> weak =
      sharedAs<NationalIdForgetAuthenticationViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const NationalIdForgetOutput::Type&) {
              // The sink captures the screen weakly because the subscription is stored in the
              // screen's own cancellables. If the screen is already gone, the output is only
              // logged.
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              auto navigation = self->navigationController();
              // Without a navigation controller or a `forgetStep`, the output is dropped and
              // nothing is pushed.
              if (!navigation || !self->forgetStep) return;
              // The password kind goes on to the e-mail code with its kind fixed to password.
              // Every other kind goes to the password check and carries its own kind.
              if (*self->forgetStep == TalvexForgetTypes::password) {
                auto next =
                    makeScreen<EmailForgetAuthenticationViewController>("EmailForgetAuthenticationViewController");
                next->forgetStep = TalvexForgetTypes::password;
                navigation->pushViewController(next, true);
              } else {
                auto next = makeScreen<PasswordForgetAuthenticationViewController>(
                    "PasswordForgetAuthenticationViewController");
                next->forgetStep = self->forgetStep;
                navigation->pushViewController(next, true);
              }
            })
      .store(cancellables);
}

// A valid number sends EmailSubmitted. An invalid one sends nothing and re-runs the field's change
// handler, so the field shows its validation state.
void NationalIdForgetAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->nationalIdOrPassportValidator->isValid()) {
    input_.send(NationalIdForgetInput::EmailSubmitted{});
    return;
  }
  if (auto field = nationalNumberTF.lock()) field->textFieldDidChange(*field);
}

void NationalIdForgetAuthenticationViewController::backButtonAction() {
  // Pops without animation.
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void NationalIdForgetAuthenticationViewController::dismissKeyboard() { view()->endEditing(true); }

// Password check

PasswordForgetAuthenticationViewController::PasswordForgetAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<PasswordForgetAuthenticationViewModel>(
          resolved<PasswordForgetAuthenticationUseCase>("PasswordForgetAuthenticationUseCase"))) {}

// Same order as the identity check: the view model and `forgetStep` are set first, then the base
// load, then the outlets.
void PasswordForgetAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  screenViewModel_->forgetStep = forgetStep;
  BaseViewController::viewDidLoad();
  if (auto field = passwordTF.lock()) {
    field->validator = screenViewModel_->passwordValidator;
    field->placeholder = localized("password");
    field->font = regularFontOf(15);
  }
  if (auto submit = submitBtn.lock()) submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  addDismissKeyboardTap(*this);
  if (auto eye = passowrdEyeImage.lock()) {
    // The eye image is redrawn as a template so the primary tint color applies. With no image,
    // only the tint is set.
    if (eye->image) eye->image = eye->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    eye->setTintColor(primaryColor());
    // The eye gets its own tap, which toggles whether the password is shown.
    auto tap = std::make_shared<ui::UITapGestureRecognizer>();
    tap->addTarget(sharedAs<PasswordForgetAuthenticationViewController>(),
                   &PasswordForgetAuthenticationViewController::showHidePasswordField);
    eye->addGestureRecognizer(tap);
  }
}

void PasswordForgetAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<PasswordForgetAuthenticationViewController> weak =
      sharedAs<PasswordForgetAuthenticationViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const PasswordForgetOutput::Type&) {
              // Every output of this view model is taken as an accepted password; its content is
              // not examined.
              if (auto self = weak.lock()) self->passwordAccepted();
            })
      .store(cancellables);
}

// Pushes the screen that `forgetViewController` returns for the kind. When it returns nothing, a
// popup with no close button offers only exit, which goes back to the steps list. For example,
// with `forgetStep` phone, the popup is a warning saying forgetChangeNotAvailable. For any other
// kind without a screen, it is an error saying unExpectedError.
void PasswordForgetAuthenticationViewController::passwordAccepted() {
  platform::dispatch::assertOnMainQueue();
  if (!forgetStep) return;
  if (auto next = forgetViewController(*forgetStep)) {
    if (auto navigation = navigationController()) navigation->pushViewController(next, true);
    return;
  }
  // Phone and e-mail cannot be changed in this flow, and a kind whose screen this build lacks
  // cannot be either: the applicant is told so and goes back to the list of steps.
  const bool notHere = *forgetStep == TalvexForgetTypes::phone || *forgetStep == TalvexForgetTypes::email;
  // The exit action holds the screen strongly, so the screen lives at least as long as the popup's
  // action.
  auto self = sharedAs<PasswordForgetAuthenticationViewController>();
  CustomPopupVC::presentOver(
      *this, CustomPopupVC::make({.firstButtonAction = [self](ui::UIViewController&) { returnToForgetSteps(*self); },
                                  .firstButtonTitle = localized("exit"),
                                  .bodyText = notHere ? "forgetChangeNotAvailable" : "unExpectedError",
                                  .popupType = notHere ? PopupType::warning : PopupType::error,
                                  .hasCloseButton = false}));
}

// A valid password sends PasswordSubmitted. Otherwise nothing is sent, and the field re-runs its
// change handler to show the error.
void PasswordForgetAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (screenViewModel_->passwordValidator->isValid()) {
    input_.send(PasswordForgetInput::PasswordSubmitted{});
    return;
  }
  if (auto field = passwordTF.lock()) field->textFieldDidChange(*field);
}

// Does nothing unless both the field and the eye image are still alive.
void PasswordForgetAuthenticationViewController::showHidePasswordField() {
  auto field = passwordTF.lock();
  auto eye = passowrdEyeImage.lock();
  if (field && eye) togglePasswordVisibility(*field, *eye);
}

void PasswordForgetAuthenticationViewController::backButtonAction() {
  if (auto navigation = navigationController()) navigation->popViewController(false);
}

void PasswordForgetAuthenticationViewController::dismissKeyboard() { view()->endEditing(true); }

// E-mail one-time code

EmailForgetAuthenticationViewController::EmailForgetAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<EmailForgetAuthenticationViewModel>(
          resolved<VerifyForgetAuthenticationEmailOtpUseCase>("VerifyForgetAuthenticationEmailOtpUseCase"),
          resolved<SendForgetAuthenticationEmailOtpUseCase>("SendForgetAuthenticationEmailOtpUseCase"),
          resolved<GetDefaultEmailForgetAuthenticationUseCase>("GetDefaultEmailForgetAuthenticationUseCase"))) {}

// Created once and kept in `otpField_`, so every call returns the same field. The accessibility
// identifier is set only at creation.
const std::shared_ptr<VadadOTPField>& EmailForgetAuthenticationViewController::otpField() {
  if (!otpField_) {
    otpField_ = makeOtpField();
    otpField_->accessibilityIdentifier = "otpField";
  }
  return otpField_;
}

// Buttons are wired by code here. Resend starts disabled and is enabled only by `resendUnlock`
// when the countdown reports its end. The countdown reaches the screen through a weak reference.
void EmailForgetAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  screenViewModel_->forgetStep = forgetStep;
  BaseViewController::viewDidLoad();
  auto self = sharedAs<EmailForgetAuthenticationViewController>();
  if (auto submit = submitButton.lock()) {
    submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
    submit->addTarget(self, &EmailForgetAuthenticationViewController::submitButtonAction, ui::touchUpInside);
  }
  if (auto exit = exitButton.lock()) {
    exit->setTitle(localized("exit"), ui::UIControlState::normal);
    exit->addTarget(self, &EmailForgetAuthenticationViewController::exitAction, ui::touchUpInside);
  }
  if (auto resend = resendButton.lock()) {
    resend->setTitle(localized("resend"), ui::UIControlState::normal);
    resend->addTarget(self, &EmailForgetAuthenticationViewController::resendButtonAction, ui::touchUpInside);
    resend->setEnabled(false);
  }
  if (auto seconds = secondsLoadingView.lock()) {
    std::weak_ptr<EmailForgetAuthenticationViewController> weak = self;
    seconds->canReset = [weak](bool canReset) {
      if (auto screen = weak.lock()) screen->resendUnlock(canReset);
    };
  }
  if (auto label = otpNotReceivedLbl.lock()) label->text = localized("timerOtpMessage");
  if (auto label = messageSentLbl.lock()) label->text = localized("emailOtpSendTo");
  if (auto label = secondsTxtLbl.lock()) label->text = localized("second");
  addDismissKeyboardTap(*this);
  // The tokens kept in `keyboardTokens_` hold the keyboard observation for the screen's lifetime.
  // 30 is passed on to `observeKeyboard`.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
  if (auto container = otpViewContainer.lock()) {
    const auto& field = otpField();
    field->translatesAutoresizingMaskIntoConstraints = false;
    container->addSubview(field);
    // Centers the code field in its container, 70 high and 32 narrower. For example, a 343-wide
    // container gives a 311-wide field.
    ui::NSLayoutConstraint::activate({
        field->centerXAnchor().constraint(container->centerXAnchor()),
        field->centerYAnchor().constraint(container->centerYAnchor()),
        field->widthAnchor().constraint(container->widthAnchor(), -32),
        field->heightAnchor().constraint(70),
    });
    // The screen becomes the field's delegate and receives `fieldIsVerified` and
    // `didEnterLastDigit`.
    field->otpDelegete = std::static_pointer_cast<VadadOTPFieldDelegete>(self);
  }
  // Asks for the first code as the last step of loading.
  input_.send(EmailForgetInput::SendOtp{});
}

void EmailForgetAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<EmailForgetAuthenticationViewController> weak = sharedAs<EmailForgetAuthenticationViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const EmailForgetOutput::Type& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              // The default address fills the label. OtpReSent restarts the countdown and clears
              // `countdownEnded_`. OtpNotSent re-enables resend only if the countdown has already
              // ended. Any other output means the code was accepted, and the new-password screen
              // is pushed.
              if (const auto* mail = std::get_if<EmailForgetOutput::DefaultMailRetrieved>(&output)) {
                if (auto label = self->userEmailLbl.lock()) label->text = mail->email;
              } else if (std::holds_alternative<EmailForgetOutput::OtpReSent>(output)) {
                self->countdownEnded_ = false;
                if (auto seconds = self->secondsLoadingView.lock()) seconds->startCountdown();
              } else if (std::holds_alternative<EmailForgetOutput::OtpNotSent>(output)) {
                // No new countdown runs: the resend is offered again once the running one has ended.
                self->resendUnlock(self->countdownEnded_);
              } else if (auto navigation = self->navigationController()) {
                navigation->pushViewController(makeScreen<ForgetPasswordViewController>("ForgetPasswordViewController"),
                                               true);
              }
            })
      .store(cancellables);
}

// Only records the field's verdict; the submit button reads it.
void EmailForgetAuthenticationViewController::fieldIsVerified(bool isVerified) { isOtpValid = isVerified; }

// The code is passed through `convertedToEnglishDigits` and stored on the view model, which
// SubmitOtp then reads. Typing the last digit submits without a tap.
void EmailForgetAuthenticationViewController::didEnterLastDigit(const std::string& otp) {
  screenViewModel_->otp = convertedToEnglishDigits(otp);
  input_.send(EmailForgetInput::SubmitOtp{});
}

// A tap before the field reports a verified code is ignored.
void EmailForgetAuthenticationViewController::submitButtonAction() {
  if (isOtpValid) input_.send(EmailForgetInput::SubmitOtp{});
}

// `canResend` is cleared at once, so a second tap before the next unlock sends nothing.
void EmailForgetAuthenticationViewController::resendButtonAction() {
  if (!canResend) return;
  input_.send(EmailForgetInput::SendOtp{});
  canResend = false;
  // Disabled until the restarted countdown ends, or the resend fails.
  if (auto resend = resendButton.lock()) resend->setEnabled(false);
}

// False only records that the countdown is running. True enables the resend button and
// `canResend`. For example, once the countdown hits 0, a resend that then fails is offered again
// at once, because `countdownEnded_` is still true.
void EmailForgetAuthenticationViewController::resendUnlock(bool countdownEnded) {
  countdownEnded_ = countdownEnded;
  if (!countdownEnded) return;
  if (auto resend = resendButton.lock()) resend->setEnabled(true);
  canResend = true;
}

// Leaves the code check and returns to the forget steps list.
void EmailForgetAuthenticationViewController::exitAction() { returnToForgetSteps(*this); }

// Pops with animation to the previous screen.
void EmailForgetAuthenticationViewController::editButtonAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void EmailForgetAuthenticationViewController::dismissKeyboard() { view()->endEditing(true); }

}  // namespace talvex
