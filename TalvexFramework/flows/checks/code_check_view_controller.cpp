/*
 * Runs the shared code-entry screen. As it loads, it checks its outlets, wires submit and resend,
 * and asks the view model to send a code; afterwards it reacts to three outputs. Two flags govern
 * the resend button. countdownEnded_ is set by the seconds view's canReset callback, and canResend
 * decides whether the button is enabled. A sent code restarts the countdown. A failed send
 * re-enables resend only if the countdown has already ended. Typed digits are normalised before
 * the code is submitted.
 */
#include "TalvexFramework/flows/checks/code_check_view_controller.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

namespace {
// Screen name given to requireOutlet, so that a missing outlet is reported under this name.
constexpr const char* kScreen = "CodeCheckViewController";
}  // namespace

// sentMessage_ is kept only for setUpCodeForm in viewDidLoad.
CodeCheckViewController::CodeCheckViewController(std::optional<std::string> nibName,
                                                 std::shared_ptr<const platform::foundation::Bundle> bundle,
                                                 std::shared_ptr<CodeCheckViewModel> model, std::string sentMessage)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::move(model)),
      sentMessage_(std::move(sentMessage)) {}

void CodeCheckViewController::viewDidLoad() {
  // Assigned before the base's viewDidLoad, as in the other check screens.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  auto self = sharedAs<CodeCheckViewController>();
  auto submit = internal::requireOutlet(submitButton, kScreen, "submitButton");
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(self, &CodeCheckViewController::submitButtonAction, ui::UIControlEvents::touchUpInside);
  auto resend = internal::requireOutlet(resendButton, kScreen, "resendButton");
  resend->setTitle(texts::resend(), ui::UIControlState::normal);
  resend->addTarget(self, &CodeCheckViewController::resendButtonAction, ui::UIControlEvents::touchUpInside);
  // Resend starts disabled. It is enabled only by the countdown's end or by a failed send after
  // that end.
  resend->setEnabled(false);

  std::weak_ptr<CodeCheckViewController> weak = self;
  // The callback captures the screen weakly. A false value only records that a countdown is
  // running; a true value also allows a resend.
  internal::requireOutlet(secondsLoadingView, kScreen, "secondsLoadingView")->canReset = [weak](bool canReset) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->countdownEnded_ = canReset;
    if (!canReset) return;
    screen->canResend = true;
    screen->updateResendButton();
  };
  // The form's views this screen cannot work without.
  internal::requireOutlet(otpNotReceivedLbl, kScreen, "otpNotReceivedLbl");
  internal::requireOutlet(messageSentLbl, kScreen, "messageSentLbl");
  internal::requireOutlet(secondsTxtLbl, kScreen, "secondsTxtLbl");
  internal::requireOutlet(otpViewContainer, kScreen, "otpViewContainer");
  // The form is set up only after every outlet it uses has been checked.
  setUpCodeForm(self, sentMessage_);
  // The first code is requested as the screen loads, without a tap.
  input_.send(CodeCheckInput::SendOtp{});
}

void CodeCheckViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<CodeCheckViewController>& self, const CodeCheckViewModel::Output& output) {
                self->handle(output);
              });
}

void CodeCheckViewController::handle(const CodeCheckViewModel::Output& output) {
  std::visit(Overloaded{
                 [this](const CodeCheckOutput::OtpReSent& sent) {
                   // A sent code shows where it went, marks the countdown as running and restarts
                   // it. Resend stays off until the callback reports the countdown's end.
                   codeSent(sent.destination);
                   countdownEnded_ = false;
                   if (auto seconds = secondsLoadingView.lock()) seconds->startCountdown();
                 },
                 [this](const CodeCheckOutput::OtpNotSent&) {
                   // No new countdown runs: a resend is offered again once the one that runs has ended.
                   canResend = countdownEnded_;
                   // Example: a resend tapped after the countdown ended sets canResend to false.
                   // If that send fails, countdownEnded_ is still true, so the button is enabled
                   // again.
                   updateResendButton();
                 },
                 [this](const CodeCheckOutput::OtpSubmitted&) { checkPassed(); },
             },
             output);
}

void CodeCheckViewController::didEnterLastDigit(const std::string& otp) {
  // The code is stored through setOtp before SubmitOtp is sent, so the view model submits the
  // digits just entered.
  screenViewModel_->setOtp(convertedToEnglishDigits(otp));
  input_.send(CodeCheckInput::SubmitOtp{});
}

void CodeCheckViewController::submitButtonAction() {
  // Button actions change the screen's flags without a lock, so they must run on the main queue.
  platform::dispatch::assertOnMainQueue();
  // A manual submit needs isOtpValid; the last-digit path above does not check it.
  if (isOtpValid) input_.send(CodeCheckInput::SubmitOtp{});
}

void CodeCheckViewController::resendButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (!canResend) return;
  // canResend is cleared and the button disabled before the send, so a second tap during the send
  // is ignored.
  canResend = false;
  updateResendButton();
  input_.send(CodeCheckInput::SendOtp{});
}

void CodeCheckViewController::editButtonAction() {
  // Returns to the previous screen, animated, when this screen is in a navigation stack; otherwise
  // nothing happens.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void CodeCheckViewController::updateResendButton() {
  // If the outlet is gone, nothing changes.
  if (auto resend = resendButton.lock()) resend->setEnabled(canResend);
}

}  // namespace talvex
