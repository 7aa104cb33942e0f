/*
 * Drives the contract's one-time-code screen: it lays out the code form, asks the view model to
 * send the code when the screen loads, and reacts to the view model's outputs and errors. The
 * resend link and canResend are controlled by the countdown's canReset callback, and resendAction
 * clears both at once. Errors arrive on another queue and are moved to the main queue before any
 * popup is shown. A wrong code's popup leaves the screen open, and other failures are reported to
 * the host through finishWithFailure.
 */
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_mobile_otp_verification_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/base/internal/theme.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
namespace otp = sign_contarct_otp;
using platform::dispatch::DispatchQueue;

// Exact, case-sensitive comparison with no trimming: any other text, even one with a trailing
// space, counts as a failure that closes the framework.
bool isInvalidCodeMessage(const std::string& message) {
  return message == "OTP Is Not Valid" || message == "ان رمز التأكيد الذي تم ادخالة غير صحيح";
}

SignContarctMobileOtpVerificationViewController::SignContarctMobileOtpVerificationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      model_(std::make_shared<SignContarctMobileOtpVerificationViewModel>(
          DIContainer::shared().resolve<SubmitVekSignOTPUseCase>("SubmitVekSignOTPUseCase"),
          DIContainer::shared().resolve<SignContarctSendPhoneOtpUseCase>("SignContarctSendPhoneOtpUseCase"))) {}

void SignContarctMobileOtpVerificationViewController::viewDidLoad() {
  // Set before the base's viewDidLoad runs, so that call already sees this screen's model.
  viewModel = model_;
  BaseViewController::viewDidLoad();
  setupUI();
  // The code goes out as soon as the screen is built. Its reply fills the phone label, which is
  // left empty until then.
  input_.send(otp::SendOtp{});
}

void SignContarctMobileOtpVerificationViewController::setupUI() {
  platform::dispatch::assertOnMainQueue();
  auto self = sharedAs<SignContarctMobileOtpVerificationViewController>();
  if (auto label = phoneNumberLbl.lock()) {
    label->font = internal::regularFontOrSystem(14);
    label->textColor = secondaryColor();
    // Empty until OtpSentSuccessfully gives the phone number.
    label->text = "";
  }
  if (auto button = submitButton.lock()) {
    button->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
    button->addTarget(self, &SignContarctMobileOtpVerificationViewController::submitButtonAction, ui::touchUpInside);
  }
  if (auto button = cancelButton.lock()) {
    button->setTitle(texts::cancel(), ui::UIControlState::normal);
    button->setTitleColor(primaryColor(), ui::UIControlState::normal);
    button->addTarget(self, &SignContarctMobileOtpVerificationViewController::exitAction, ui::touchUpInside);
  }
  if (auto button = resendLbl.lock()) {
    button->titleLabel()->font = internal::regularFontOrSystem(13);
    button->setTitle(texts::resend(), ui::UIControlState::normal);
    button->setTitleColor(primaryColor(), ui::UIControlState::normal);
    button->addTarget(self, &SignContarctMobileOtpVerificationViewController::resendAction, ui::touchUpInside);
    // Hidden at first: only the countdown's canReset(true) shows it.
    button->setHidden(true);
  }
  if (auto seconds = secondsLoadingView.lock()) {
    // Captured weakly, so the countdown view holding this callback does not keep the screen alive.
    std::weak_ptr<SignContarctMobileOtpVerificationViewController> weak = self;
    // The resend lock: the link shows, and works, only once the count has reached 0.
    seconds->canReset = [weak](bool finished) {
      auto screen = weak.lock();
      if (!screen) return;
      if (auto link = screen->resendLbl.lock()) link->setHidden(!finished);
      // canResend follows the link's visibility, so a tap while the link is hidden still does
      // nothing.
      screen->canResend = finished;
    };
  }
  setUpCodeForm(self, texts::otpSendTo());
}

void SignContarctMobileOtpVerificationViewController::bind() {
  bindError();
  bindLoading();
  // Outputs go to handle(), which asserts that it runs on the main queue.
  bindOutputs(*this, model_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<SignContarctMobileOtpVerificationViewController>& self,
                 const otp::Output& output) { self->handle(output); });
}

void SignContarctMobileOtpVerificationViewController::handle(const otp::Output& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{[this](const otp::OtpSentSuccessfully& sent) {
                          if (auto label = phoneNumberLbl.lock()) label->text = sent.phoneNumber;
                        },
                        [this](const otp::OtpReSent&) {
                          // OtpReSent restarts the countdown, which hides the resend link again
                          // until it reaches 0.
                          if (auto seconds = secondsLoadingView.lock()) seconds->startCountdown();
                        },
                        [this](const otp::OtpSubmittedSuccessfully&) { showContractSignedPopup(); },
                        [this](const otp::ReplyNotUnderstood&) { showReplyNotUnderstood(); }},
             output);
}

void SignContarctMobileOtpVerificationViewController::bindError() {
  auto errors = model_->error();
  if (!errors) return;
  std::weak_ptr<SignContarctMobileOtpVerificationViewController> weak =
      sharedAs<SignContarctMobileOtpVerificationViewController>();
  // Errors are sent on the URL session's queue, so they are received on the main queue before any
  // UI work.
  errors->receive(DispatchQueue::main())
      .sink([weak](const std::shared_ptr<const TalvexError>& error) {
        auto self = weak.lock();
        // When the screen is already gone, the error is dropped after a log line.
        if (!self) {
          std::cout << "bindError()" << std::endl;
          return;
        }
        self->showCodeError(error);
      })
      .store(cancellables);
}

void SignContarctMobileOtpVerificationViewController::showCodeError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  if (!error) return;
  std::weak_ptr<SignContarctMobileOtpVerificationViewController> weak =
      sharedAs<SignContarctMobileOtpVerificationViewController>();
  // With no close button, "done" is the only way out of the popup. For a wrong code it does
  // nothing more and the screen stays for another try; any other message reports the failure and
  // closes the framework.
  CustomPopupVC::presentOver(*this, CustomPopupVC::make({.firstButtonAction =
                                                             [weak, error](ui::UIViewController&) {
                                                               if (isInvalidCodeMessage(error->message())) return;
                                                               if (auto self = weak.lock())
                                                                 finishWithFailure(*error, self);
                                                             },
                                                         .firstButtonTitle = texts::done(),
                                                         .bodyText = error->message(),
                                                         .popupType = PopupType::error,
                                                         .hasCloseButton = false}));
}

void SignContarctMobileOtpVerificationViewController::showReplyNotUnderstood() {
  platform::dispatch::assertOnMainQueue();
  // The body is the literal key "unExpectedError". "done" has no action of its own, so the screen
  // stays and the code can be submitted again.
  CustomPopupVC::presentOver(*this, CustomPopupVC::make({.firstButtonAction = [](ui::UIViewController&) {},
                                                         .firstButtonTitle = texts::done(),
                                                         .bodyText = "unExpectedError",
                                                         .popupType = PopupType::error,
                                                         .hasCloseButton = false}));
}

void SignContarctMobileOtpVerificationViewController::didEnterLastDigit(const std::string& otp) {
  // Only stores the code, with its digits converted to ASCII. The check starts when the confirm
  // button is tapped.
  model_->setOtp(convertedToEnglishDigits(otp));
}

void SignContarctMobileOtpVerificationViewController::submitButtonAction() {
  // Taps are ignored until the code form marks the code valid.
  if (!isOtpValid) return;
  input_.send(otp::SubmitOtp{});
}

void SignContarctMobileOtpVerificationViewController::resendAction() {
  // The view model drops inputs while a request runs, so this guard keeps the link from hiding
  // when the resend would never be sent and the countdown would never restart.
  if (!canResend || model_->isRequestInFlight()) return;
  input_.send(otp::ResendOtp{});
  // Cleared at once, so a second tap before OtpReSent restarts the countdown sends nothing.
  canResend = false;
  if (auto link = resendLbl.lock()) link->setHidden(true);
}

void SignContarctMobileOtpVerificationViewController::exitAction() {
  // Reports that the applicant left, without an error.
  finishClosedByApplicant(sharedAs<ui::UIViewController>());
}

}  // namespace talvex
