/*
 * Drives the e-mail one-time code screen. Its view model, built from three resolved use cases,
 * fetches the default address and sends and verifies the code. viewDidLoad wires the buttons and
 * the countdown, lets `setUpCodeForm` lay out the code form and then asks for the first code. bind
 * passes every output to `handle` through `bindOutputs`. The resend button follows `canResend` and
 * `countdownEnded_` as countdown ticks and resend results arrive.
 */
#include "TalvexFramework/flows/authentication_forget/forget_email_code_view_controller.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_password_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_screens.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

EmailForgetAuthenticationViewController::EmailForgetAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<EmailForgetAuthenticationViewModel>(
          DIContainer::shared().resolve<VerifyForgetAuthenticationEmailOtpUseCase>(
              "VerifyForgetAuthenticationEmailOtpUseCase"),
          DIContainer::shared().resolve<SendForgetAuthenticationEmailOtpUseCase>(
              "SendForgetAuthenticationEmailOtpUseCase"),
          DIContainer::shared().resolve<GetDefaultEmailForgetAuthenticationUseCase>(
              "GetDefaultEmailForgetAuthenticationUseCase"))) {}

// `forgetStep` is copied to the view model once, before the base load, so it must be set before
// the screen is shown.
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
    // Stays disabled until the countdown reports its end through `resendUnlock`.
    resend->setEnabled(false);
  }
  if (auto seconds = secondsLoadingView.lock()) {
    std::weak_ptr<EmailForgetAuthenticationViewController> weak = self;
    // Held weakly, so the countdown does not keep the screen alive.
    seconds->canReset = [weak](bool canReset) {
      if (auto screen = weak.lock()) screen->resendUnlock(canReset);
    };
  }
  // Lays out the code form with the sent-to message.
  setUpCodeForm(self, localized("emailOtpSendTo"));
  // The first code is requested once, as the last step of loading.
  input_.send(EmailForgetInput::SendOtp{});
}

void EmailForgetAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<EmailForgetAuthenticationViewController>& self,
                 const EmailForgetOutput::Type& output) { self->handle(output); });
}

// The default address fills the label. OtpReSent restarts the countdown and clears
// `countdownEnded_`. OtpNotSent re-enables resend only if the countdown has already ended. Any
// other output is the accepted code, and the new-password screen is pushed.
void EmailForgetAuthenticationViewController::handle(const EmailForgetOutput::Type& output) {
  if (const auto* mail = std::get_if<EmailForgetOutput::DefaultMailRetrieved>(&output)) {
    if (auto label = userEmailLbl.lock()) label->text = mail->email;
  } else if (std::holds_alternative<EmailForgetOutput::OtpReSent>(output)) {
    countdownEnded_ = false;
    if (auto seconds = secondsLoadingView.lock()) seconds->startCountdown();
  } else if (std::holds_alternative<EmailForgetOutput::OtpNotSent>(output)) {
    // No new countdown runs: the resend is offered again once the running one has ended.
    resendUnlock(countdownEnded_);
  } else if (auto navigation = navigationController()) {
    navigation->pushViewController(
        std::make_shared<ForgetPasswordViewController>(std::string("ForgetPasswordViewController"), frameworkBundle()),
        true);
  }
}

// Normalizes the digits onto the view model, which SubmitOtp reads; the last digit submits without
// a tap.
void EmailForgetAuthenticationViewController::didEnterLastDigit(const std::string& otp) {
  screenViewModel_->otp = convertedToEnglishDigits(otp);
  input_.send(EmailForgetInput::SubmitOtp{});
}

// Ignored until the field has reported a verified code.
void EmailForgetAuthenticationViewController::submitButtonAction() {
  if (isOtpValid) input_.send(EmailForgetInput::SubmitOtp{});
}

// `canResend` is cleared at once, so repeated taps send only one request.
void EmailForgetAuthenticationViewController::resendButtonAction() {
  if (!canResend) return;
  input_.send(EmailForgetInput::SendOtp{});
  canResend = false;
  // Disabled until the restarted countdown ends, or the resend fails.
  if (auto resend = resendButton.lock()) resend->setEnabled(false);
}

// False only records the running countdown. True enables resend; for example, a resend failing
// after 0 is re-enabled at once.
void EmailForgetAuthenticationViewController::resendUnlock(bool countdownEnded) {
  countdownEnded_ = countdownEnded;
  if (!countdownEnded) return;
  if (auto resend = resendButton.lock()) resend->setEnabled(true);
  canResend = true;
}

// Returns to the forget steps list.
void EmailForgetAuthenticationViewController::exitAction() { returnToForgetSteps(*this); }

void EmailForgetAuthenticationViewController::editButtonAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void EmailForgetAuthenticationViewController::dismissKeyboard() { view()->endEditing(true); }

}  // namespace talvex
