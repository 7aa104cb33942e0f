/*
 * Drives the one-time-code screen shared by the phone and e-mail checks. viewDidLoad wires the
 * nib's outlets, the countdown's callback and the code field, then asks for a first code; bind
 * subscribes to the view model's outputs on the main queue and hands each one to handle. Three
 * flags carry state between these paths: isOtpValid_, set by the field, gates the submit button,
 * while countdownEnded_ and canResend_ decide whether resend is enabled. Requests reach the view
 * model only as inputs on input_. The two subclasses at the end differ only in the view model and
 * sent-code text they pass in.
 */
#include "TalvexFramework/flows/authentication_forget/otp_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/email_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/flows/authentication_forget/phone_authentication_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/controls/otp/make_otp_field.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

namespace {
// Passed to each requireOutlet call together with the outlet's name.
constexpr const char* kScreen = "OtpAuthenticationViewController";
}  // namespace

// Subclasses supply the mode's view model and the text shown in messageSentLbl.
OtpAuthenticationViewController::OtpAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle,
    std::shared_ptr<OtpAuthenticationViewModel> model, std::string sentMessage)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::move(model)),
      sentMessage_(std::move(sentMessage)) {}

// The field is built on the first call and reused after that, so its accessibility identifier is
// set only once.
const std::shared_ptr<VadadOTPField>& OtpAuthenticationViewController::otpField() {
  if (!otpField_) {
    otpField_ = makeOtpField();
    otpField_->accessibilityIdentifier = "otpField";
  }
  return otpField_;
}

void OtpAuthenticationViewController::viewDidLoad() {
  // Assigned first, so that it is already set when the base's viewDidLoad runs.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // This shared pointer serves as the target of both buttons and, later, as the field's delegate.
  auto self = sharedAs<OtpAuthenticationViewController>();
  auto submit = internal::requireOutlet(submitButton, kScreen, "submitButton");
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(self, &OtpAuthenticationViewController::submitButtonAction, ui::UIControlEvents::touchUpInside);
  auto resend = internal::requireOutlet(resendButton, kScreen, "resendButton");
  resend->setTitle(texts::resend(), ui::UIControlState::normal);
  resend->addTarget(self, &OtpAuthenticationViewController::resendButtonAction, ui::UIControlEvents::touchUpInside);
  // Resend stays off until the countdown reports that it may reset.
  resend->setEnabled(false);

  std::weak_ptr<OtpAuthenticationViewController> weak = self;
  // The countdown view holds this closure, so the closure holds the screen only weakly; once the
  // screen is gone, calls do nothing. Every call records countdownEnded_, but only true turns
  // resend on. False never turns it off here.
  internal::requireOutlet(secondsLoadingView, kScreen, "secondsLoadingView")->canReset = [weak](bool canReset) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->countdownEnded_ = canReset;
    if (!canReset) return;
    screen->canResend_ = true;
    screen->updateResendButton();
  };
  internal::requireOutlet(otpNotReceivedLbl, kScreen, "otpNotReceivedLbl")->text = texts::timerOtpMessage();
  internal::requireOutlet(messageSentLbl, kScreen, "messageSentLbl")->text = sentMessage_;
  internal::requireOutlet(secondsTxtLbl, kScreen, "secondsTxtLbl")->text = texts::second();
  internal::addDismissKeyboardTap(*this);
  // Keyboard observation is set up only if the scroll view outlet still exists. The tokens are
  // kept for the screen's lifetime.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);

  auto container = internal::requireOutlet(otpViewContainer, kScreen, "otpViewContainer");
  const auto& field = otpField();
  field->translatesAutoresizingMaskIntoConstraints = false;
  container->addSubview(field);
  // The field is centred in its container, 32 points narrower and 70 points high. For example, a
  // 375-point container gives a 343-point field.
  ui::NSLayoutConstraint::activate({
      field->centerYAnchor().constraint(container->centerYAnchor()),
      field->centerXAnchor().constraint(container->centerXAnchor()),
      field->widthAnchor().constraint(container->widthAnchor(), -32),
      field->heightAnchor().constraint(70),
  });
  // Lets didEnterLastDigit and fieldIsVerified reach this screen.
  field->otpDelegete = std::static_pointer_cast<VadadOTPFieldDelegete>(self);
  // The first code is requested as the screen loads, with no tap needed.
  input_.send(OtpAuthenticationInput::SendOtp{});
}

void OtpAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<OtpAuthenticationViewController> weak = sharedAs<OtpAuthenticationViewController>();
  // Outputs are moved to the main queue because handle changes buttons, flags and the countdown.
  // The subscription lives as long as cancellables does.
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const OtpAuthenticationViewModel::Output& output) {
              auto self = weak.lock();
              // The screen is already gone, so the output is dropped after a log line.
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->handle(output);
            })
      .store(cancellables);
}

void OtpAuthenticationViewController::handle(const OtpAuthenticationViewModel::Output& output) {
  std::visit(Overloaded{
                 [this](const OtpAuthenticationOutput::OtpReSent&) {
                   // A new code starts a new countdown. Resend stays disabled until the
                   // countdown's callback reports true again.
                   countdownEnded_ = false;
                   if (auto seconds = secondsLoadingView.lock()) seconds->startCountdown();
                 },
                 [this](const OtpAuthenticationOutput::OtpNotSent&) {
                   // No new countdown runs: a resend is offered again once the one that runs has ended.
                   canResend_ = countdownEnded_;
                   updateResendButton();
                 },
                 [this](const OtpAuthenticationOutput::OtpSubmitted&) {
                   // The code was accepted, so the engine takes the flow to its next step.
                   moveOnAfterCheck(*this, *screenViewModel_->authenticationConfigurationsViewModel());
                 },
             },
             output);
}

void OtpAuthenticationViewController::didEnterLastDigit(const std::string& otp) {
  // SubmitOtp carries no code, so the code must be in the view model before the input is sent.
  screenViewModel_->setOtp(convertedToEnglishDigits(otp));
  input_.send(OtpAuthenticationInput::SubmitOtp{});
}

// This flag gates only the submit button; didEnterLastDigit submits without checking it.
void OtpAuthenticationViewController::fieldIsVerified(bool isVerified) { isOtpValid_ = isVerified; }

void OtpAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (isOtpValid_) input_.send(OtpAuthenticationInput::SubmitOtp{});
}

void OtpAuthenticationViewController::resendButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // The flag is cleared and the button disabled before sending. A second tap while the request
  // runs therefore sends nothing.
  if (!canResend_) return;
  canResend_ = false;
  updateResendButton();
  input_.send(OtpAuthenticationInput::SendOtp{});
}

void OtpAuthenticationViewController::editButtonAction() {
  // Without a navigation controller this does nothing.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void OtpAuthenticationViewController::updateResendButton() {
  // Mirrors canResend_; does nothing if the outlet is gone.
  if (auto resend = resendButton.lock()) resend->setEnabled(canResend_);
}

// Builds the phone view model from three items resolved by registry key, plus the phone's
// sent-code text.
PhoneAuthenticationViewController::PhoneAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : OtpAuthenticationViewController(
          std::move(nibName), std::move(bundle),
          std::make_shared<PhoneAuthenticationViewModel>(
              internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"),
              internal::resolved<VerifyAuthenticationPhoneOtpUseCase>("VerifyAuthenticationPhoneOtpUseCase"),
              internal::resolved<SendAuthenticationPhoneOtpUseCase>("SendAuthenticationPhoneOtpUseCase")),
          texts::phoneOtpSent()) {}

// Same as the phone screen, with the e-mail use cases and the e-mail sent-code text.
EmailAuthenticationViewController::EmailAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : OtpAuthenticationViewController(
          std::move(nibName), std::move(bundle),
          std::make_shared<EmailAuthenticationViewModel>(
              internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"),
              internal::resolved<VerifyAuthenticationEmailOtpUseCase>("VerifyAuthenticationEmailOtpUseCase"),
              internal::resolved<SendAuthenticationEmailOtpUseCase>("SendAuthenticationEmailOtpUseCase")),
          texts::emailOtpSendTo()) {}

}  // namespace talvex
