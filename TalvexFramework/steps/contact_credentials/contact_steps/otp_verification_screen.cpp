/*
 * Drives the one-time-code screen: loadView lays the controls out on a scroll view, viewDidLoad
 * wires their titles and actions, and bind routes the view model's outputs into handle. Taps and
 * the last typed digit become SubmitOtp or ResendOtp inputs on input_, each guarded by
 * isRequestInFlight and canSendRequests. The resend gate is shared state: resend clears canResend
 * and locks the controls, and the countdown's canReset callback and an OtpNotSent reply reopen it
 * through resendUnlock. countdownEnded_ records whether the last countdown has already ended.
 */
#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_screen.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;
using contact_steps::fontOrSystem;

OtpVerificationScreen::OtpVerificationScreen(std::shared_ptr<OtpVerificationViewModel> viewModel)
    : screenViewModel_(std::move(viewModel)) {}

void OtpVerificationScreen::loadView() {
  const auto [root, scroll] = contact_steps::makeFormRoot();
  const auto width = root->frame().size.width;
  auto target = makeTargetLabel();
  // Frames are in points from the form's left edge. With a width of 390 the target label spans x
  // 24 to 294 and the edit button spans 302 to 366, ending 24 points from the right like the other
  // rows.
  target->setFrame({24, 120, width - 120, 30});
  auto edit = named<ui::UIButton>("editButton", ui::UIButtonType::system, ui::CGRect{width - 88, 120, 64, 30});
  auto sent = named<ui::UILabel>("messageSentLbl", ui::CGRect{24, 160, width - 48, 30});
  auto container = named<ui::UIView>("otpViewContainer", ui::CGRect{0, 210, width, 100});
  auto notReceived = named<ui::UILabel>("otpNotReceivedLbl", ui::CGRect{24, 330, width - 160, 40});
  notReceived->numberOfLines = 0;
  auto seconds = SecondsLoadingView::make({width - 130, 330, 40, 40});
  seconds->accessibilityIdentifier = "secondsLoadingView";
  auto secondsText = named<ui::UILabel>("secondsTxtLbl", ui::CGRect{width - 84, 335, 60, 30});
  auto resendControl = named<ui::UIButton>("resendLbl", ui::UIButtonType::system, ui::CGRect{24, 380, 120, 30});
  auto submit = named<CustomButton>("submitButton", ui::CGRect{24, 640, width - 48, 48});
  auto lower = named<ui::UIButton>("resendButton", ui::UIButtonType::system, ui::CGRect{24, 700, width - 48, 44});
  addSubviews(*scroll,
              {target, edit, sent, container, notReceived, seconds, secondsText, resendControl, submit, lower});
  scrollView = scroll;
  editButton = edit;
  messageSentLbl = sent;
  otpViewContainer = container;
  otpNotReceivedLbl = notReceived;
  secondsLoadingView = seconds;
  secondsTxtLbl = secondsText;
  resendLbl = resendControl;
  submitButton = submit;
  resendButton = lower;
  setView(root);
}

void OtpVerificationScreen::viewDidLoad() {
  // Set before the base class's viewDidLoad runs, so the view model is in place for whatever that
  // call does with it.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  setupUI();
}

void OtpVerificationScreen::setupUI() {
  platform::dispatch::assertOnMainQueue();
  const auto self = sharedAs<OtpVerificationScreen>();
  auto submit = submitButton.lock();
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(self, &OtpVerificationScreen::submitButtonAction, ui::touchUpInside);
  auto lower = resendButton.lock();
  lower->setTitle(isAddingAnother() ? texts::skip() : texts::resend(), ui::UIControlState::normal);
  lower->addTarget(self, &OtpVerificationScreen::resendButtonAction, ui::touchUpInside);
  auto edit = editButton.lock();
  edit->setTitle(texts::edit(), ui::UIControlState::normal);
  edit->titleLabel()->font = fontOrSystem(regularFont(), 8);
  edit->addTarget(self, &OtpVerificationScreen::editButtonAction, ui::touchUpInside);
  edit->setTintColor(primaryColor());
  auto resendControl = resendLbl.lock();
  resendControl->setTitle(texts::resend(), ui::UIControlState::normal);
  resendControl->titleLabel()->font = fontOrSystem(regularFont(), 13);
  resendControl->addTarget(self, &OtpVerificationScreen::resendAction, ui::touchUpInside);
  resendControl->setHidden(true);
  styleStepControls();
  // "resend" starts locked until the countdown ends; "skip" starts usable.
  lower->setEnabled(isAddingAnother());
  // The countdown view lives in the screen's own view tree, so its callback holds the screen
  // weakly; a strong capture would make the two keep each other alive.
  std::weak_ptr<OtpVerificationScreen> weak = self;
  secondsLoadingView.lock()->canReset = [weak](bool finished) {
    if (auto screen = weak.lock()) screen->resendUnlock(finished);
  };
  setUpCodeForm(self, sentToText());
  otpViewContainer.lock()->layoutIfNeeded();
}

// Outputs of transform are routed to handle through bindOutputs, which passes the screen as a
// shared pointer; errors and loading state are bound first.
void OtpVerificationScreen::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<OtpVerificationScreen>& self, const OtpVerificationViewModel::Output& output) {
                self->handle(output);
              });
}

void OtpVerificationScreen::handle(const OtpVerificationViewModel::Output& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{[this](const OtpVerificationOutput::OtpReSent&) {
                          // A fresh countdown starts, and the resend stays locked, with canResend
                          // already cleared by resend, until canReset reports the countdown
                          // finished.
                          countdownEnded_ = false;
                          if (auto seconds = secondsLoadingView.lock()) seconds->startCountdown();
                        },
                        // No new countdown runs: the resend is offered again once the running one has ended.
                        [this](const OtpVerificationOutput::OtpNotSent&) { resendUnlock(countdownEnded_); },
                        [this](const OtpVerificationOutput::OtpSubmitted&) { pushVerifiedList(); }},
             output);
}

// Records whether the countdown has ended, and only a finished one reopens the resend. The
// separate resend control appears in the adding-another variant, the lower button (resend or skip)
// is enabled, and canResend lets resend send again. A call with false changes nothing else.
void OtpVerificationScreen::resendUnlock(bool finished) {
  countdownEnded_ = finished;
  if (!finished) return;
  if (isAddingAnother()) {
    if (auto control = resendLbl.lock()) control->setHidden(false);
  }
  if (auto lower = resendButton.lock()) lower->setEnabled(true);
  canResend = true;
}

void OtpVerificationScreen::didEnterLastDigit(const std::string& otp) {
  // The code is kept even while a check runs, so that the next submit checks what was typed.
  screenViewModel_->otp = convertedToEnglishDigits(otp);
  // A completed code submits at once unless a check or resend is running or the step forbids
  // requests; in that case the stored code waits for the submit button.
  if (screenViewModel_->isRequestInFlight() || !canSendRequests()) return;
  input_.send(OtpVerificationInput::SubmitOtp{});
}

void OtpVerificationScreen::submitButtonAction() {
  // Unlike didEnterLastDigit, this path looks at isOtpValid rather than at isRequestInFlight.
  if (isOtpValid && canSendRequests()) input_.send(OtpVerificationInput::SubmitOtp{});
}

void OtpVerificationScreen::resendButtonAction() {
  // Skip ignores canResend and canSendRequests; only a running request holds it back.
  if (!isAddingAnother()) {
    resend();
    return;
  }
  if (screenViewModel_->isRequestInFlight()) return;
  pushVerifiedList();
}

void OtpVerificationScreen::resendAction() { resend(); }

void OtpVerificationScreen::resend() {
  // canResend is false while the countdown runs or a resend is pending, so repeated taps send at
  // most one ResendOtp.
  if (!canResend || screenViewModel_->isRequestInFlight() || !canSendRequests()) return;
  input_.send(OtpVerificationInput::ResendOtp{});
  canResend = false;
  // Until the restarted countdown ends (or the resend fails): "resend" is disabled, and so is "skip".
  if (auto lower = resendButton.lock()) lower->setEnabled(false);
  if (auto control = resendLbl.lock()) control->setHidden(true);
}

void OtpVerificationScreen::editButtonAction() {
  // Going back is refused while a check or resend runs; otherwise the screen pops to the one
  // beneath it on the navigation stack.
  if (screenViewModel_->isRequestInFlight()) return;
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace talvex
