/*
 * Runs the e-mail and phone one-time-code gates of the update flow. A shared view model sends or
 * checks a code for the picked update step through two hooks, sendCode and verifyCode. The e-mail
 * and phone models each fill these hooks with their own use cases. The screen lays out the code
 * field and the buttons, asks for the first code on load, and maps each output to the address
 * label, the resend countdown or navigation. The entered code lives in the view model behind a
 * mutex: the field writes it on its last digit, and handle reads it when a submit arrives. Resend
 * stays disabled until the countdown view reports that it can reset.
 */
#include "TalvexFramework/flows/update/gates/otp_update_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "TalvexFramework/uikit/controls/otp/make_otp_field.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::AnyPublisher;
using platform::reactive::Completion;

namespace {
// Screen name passed to requireOutlet along with each outlet's name.
constexpr const char* kScreen = "OtpUpdateAuthenticationViewController";
}  // namespace

std::string OtpUpdateAuthenticationViewModel::otp() const {
  // Locked because the code is written from the field's callback and read in handle, which may run
  // at another time; a copy is returned.
  std::lock_guard lock(otpMutex_);
  return otp_;
}

void OtpUpdateAuthenticationViewModel::setOtp(std::string otp) {
  std::lock_guard lock(otpMutex_);
  otp_ = std::move(otp);
}

void OtpUpdateAuthenticationViewModel::handle(const Input& input) {
  // A refused beginRequest drops the input, and so does a missing update step; either way no reply
  // or error follows.
  if (!beginRequest()) return;
  const auto step = requireUpdateStep();
  if (!step) return;
  const RequestHold self(std::static_pointer_cast<OtpUpdateAuthenticationViewModel>(shared_from_this()));
  // Any input that is not SendOtp counts as a submit, which checks the code last stored by setOtp,
  // not anything carried in the input.
  if (std::holds_alternative<OtpUpdateAuthenticationInput::SendOtp>(input)) {
    sendCode(*step)
        .sink(
            [self](const Completion& completion) {
              self->endRequest();
              // A failed send always goes through shownFailure, unlike a failed check below, which
              // splits by error type.
              if (completion.isFailure()) self->sendError(shownFailure(completion.error()));
            },
            [self](const std::string& destination) {
              // The address the reply names travels in OtpReSent, so the screen shows what the
              // server used rather than what the applicant typed.
              self->publish(OtpUpdateAuthenticationOutput::OtpReSent{destination});
            })
        .store(cancellables_);
    return;
  }
  verifyCode(otp(), *step)
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            // A successful check publishes OtpSubmitted from the value callback; the completion
            // only ends the request.
            if (!completion.isFailure()) return;
            // A rejected code ends the session; a reply that does not decode can be sent again.
            const auto& error = completion.error();
            if (std::dynamic_pointer_cast<const TalvexError>(error)) {
              self->sendError(updateVerificationFailure(error));
            } else {
              self->sendError(shownFailure(error));
            }
          },
          [self](const EmptyResponseModel&) { self->publish(OtpUpdateAuthenticationOutput::OtpSubmitted{}); })
      .store(cancellables_);
}

EmailUpdateAuthenticationViewModel::EmailUpdateAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<VerifyUpdateAuthenticationEmailOtpUseCase> verify,
    std::shared_ptr<SendUpdateAuthenticationEmailOtpUseCase> send)
    : engine_(std::move(engine)),
      verifyUpdateAuthenticationEmailOtpUseCase_(std::move(verify)),
      sendUpdateAuthenticationEmailOtpUseCase_(std::move(send)) {}

AnyPublisher<std::string> EmailUpdateAuthenticationViewModel::sendCode(TalvexUpdateTypes step) {
  // The reply is reduced to its email field, which becomes OtpReSent's destination.
  return sendUpdateAuthenticationEmailOtpUseCase_->execute({.updateStep = step})
      .map([](const SendUpdateAuthenticationEmailOtpResponseModel& reply) { return reply.email; });
}

AnyPublisher<EmptyResponseModel> EmailUpdateAuthenticationViewModel::verifyCode(const std::string& otp,
                                                                                TalvexUpdateTypes step) {
  return verifyUpdateAuthenticationEmailOtpUseCase_->execute({.otp = otp, .updateStep = step});
}

PhoneUpdateAuthenticationViewModel::PhoneUpdateAuthenticationViewModel(
    std::shared_ptr<VerifyUpdateAuthenticationPhoneOtpUseCase> verify,
    std::shared_ptr<SendUpdateAuthenticationPhoneOtpUseCase> send)
    : verifyUpdateAuthenticationPhoneOtpUseCase_(std::move(verify)),
      sendUpdateAuthenticationPhoneOtpUseCase_(std::move(send)) {}

AnyPublisher<std::string> PhoneUpdateAuthenticationViewModel::sendCode(TalvexUpdateTypes step) {
  // The reply is reduced to its phoneNumber field, which becomes OtpReSent's destination.
  return sendUpdateAuthenticationPhoneOtpUseCase_->execute({.updateStep = step})
      .map([](const SendUpdateAuthenticationPhoneOtpResponseModel& reply) { return reply.phoneNumber; });
}

AnyPublisher<EmptyResponseModel> PhoneUpdateAuthenticationViewModel::verifyCode(const std::string& otp,
                                                                                TalvexUpdateTypes step) {
  return verifyUpdateAuthenticationPhoneOtpUseCase_->execute({.otp = otp, .updateStep = step});
}

OtpUpdateAuthenticationViewController::OtpUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle,
    std::shared_ptr<OtpUpdateAuthenticationViewModel> model, std::string sentMessage)
    : UpdateGateViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::move(model)),
      sentMessage_(std::move(sentMessage)) {}

const std::shared_ptr<VadadOTPField>& OtpUpdateAuthenticationViewController::otpField() {
  // Built on first use and reused afterwards, so viewDidLoad and any later caller share one field.
  if (!otpField_) {
    otpField_ = makeOtpField();
    otpField_->accessibilityIdentifier = "otpField";
  }
  return otpField_;
}

void OtpUpdateAuthenticationViewController::viewDidLoad() {
  // The model and its update step are set before the base viewDidLoad, so requests made from this
  // load onward carry the step.
  viewModel = screenViewModel_;
  screenViewModel_->setUpdateStep(updateStep);
  BaseViewController::viewDidLoad();
  auto self = sharedAs<OtpUpdateAuthenticationViewController>();
  auto submit = internal::requireOutlet(submitButton, kScreen, "submitButton");
  submit->setTitle(texts::confirmAndContinue(), ui::UIControlState::normal);
  submit->addTarget(self, &OtpUpdateAuthenticationViewController::submitButtonAction,
                    ui::UIControlEvents::touchUpInside);
  auto leave = internal::requireOutlet(exitButton, kScreen, "exitButton");
  leave->setTitle(texts::exitText(), ui::UIControlState::normal);
  leave->addTarget(self, &OtpUpdateAuthenticationViewController::exitAction, ui::UIControlEvents::touchUpInside);
  auto resend = internal::requireOutlet(resendButton, kScreen, "resendButton");
  resend->setTitle(texts::resend(), ui::UIControlState::normal);
  resend->addTarget(self, &OtpUpdateAuthenticationViewController::resendButtonAction,
                    ui::UIControlEvents::touchUpInside);
  // Resend starts disabled; only the countdown's canReset callback enables it and sets canResend_.
  resend->setEnabled(false);

  std::weak_ptr<OtpUpdateAuthenticationViewController> weak = self;
  internal::requireOutlet(secondsLoadingView, kScreen, "secondsLoadingView")->canReset = [weak](bool canReset) {
    auto screen = weak.lock();
    // canReset(false) changes nothing, so the countdown can only switch resend on.
    if (!screen || !canReset) return;
    screen->canResend_ = true;
    if (auto button = screen->resendButton.lock()) button->setEnabled(true);
  };
  internal::requireOutlet(otpNotReceivedLbl, kScreen, "otpNotReceivedLbl")->text = texts::timerOtpMessage();
  internal::requireOutlet(messageSentLbl, kScreen, "messageSentLbl")->text = sentMessage_;
  internal::requireOutlet(secondsTxtLbl, kScreen, "secondsTxtLbl")->text = texts::second();
  internal::addDismissKeyboardTap(*this);

  auto container = internal::requireOutlet(otpViewContainer, kScreen, "otpViewContainer");
  const auto& field = otpField();
  field->translatesAutoresizingMaskIntoConstraints = false;
  container->addSubview(field);
  // The field is centered in the container, with its width equal to the container's plus a -32
  // constant and a fixed height of 70.
  ui::NSLayoutConstraint::activate({
      field->centerYAnchor().constraint(container->centerYAnchor()),
      field->centerXAnchor().constraint(container->centerXAnchor()),
      field->widthAnchor().constraint(container->widthAnchor(), -32),
      field->heightAnchor().constraint(70),
  });
  // With this delegate, didEnterLastDigit and fieldIsVerified receive the field's events.
  field->otpDelegete = std::static_pointer_cast<VadadOTPFieldDelegete>(self);
  // The first code is requested last, after the labels and the countdown view are in place,
  // because the OtpReSent reply fills the address label and starts the countdown.
  input_.send(OtpUpdateAuthenticationInput::SendOtp{});
}

void OtpUpdateAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<OtpUpdateAuthenticationViewController> weak = sharedAs<OtpUpdateAuthenticationViewController>();
  // Outputs are moved to the main queue before handle touches any view; if the screen is gone, the
  // output is only logged.
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const OtpUpdateAuthenticationViewModel::Output& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->handle(output);
            })
      .store(cancellables);
}

void OtpUpdateAuthenticationViewController::handle(const OtpUpdateAuthenticationViewModel::Output& output) {
  // OtpReSent shows the address and restarts the countdown, and OtpSubmitted opens the item's
  // update screen; no other output case exists to visit.
  std::visit(Overloaded{
                 [this](const OtpUpdateAuthenticationOutput::OtpReSent& sent) {
                   if (auto address = addressLabel.lock()) address->text = sent.destination;
                   if (auto seconds = secondsLoadingView.lock()) seconds->startCountdown();
                 },
                 [this](const OtpUpdateAuthenticationOutput::OtpSubmitted&) { navigateToUpdateStep(); },
             },
             output);
}

void OtpUpdateAuthenticationViewController::didEnterLastDigit(const std::string& otp) {
  // The code is stored before SubmitOtp is sent, because handle reads it from the model; entering
  // the last digit submits without waiting for isOtpValid_.
  screenViewModel_->setOtp(convertedToEnglishDigits(otp));
  input_.send(OtpUpdateAuthenticationInput::SubmitOtp{});
}

// Only the submit button checks this flag.
void OtpUpdateAuthenticationViewController::fieldIsVerified(bool isVerified) { isOtpValid_ = isVerified; }

void OtpUpdateAuthenticationViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  if (isOtpValid_) input_.send(OtpUpdateAuthenticationInput::SubmitOtp{});
}

void OtpUpdateAuthenticationViewController::resendButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // Cleared on each accepted tap, so further taps do nothing until the countdown calls
  // canReset(true) again.
  if (!canResend_) return;
  canResend_ = false;
  input_.send(OtpUpdateAuthenticationInput::SendOtp{});
}

void OtpUpdateAuthenticationViewController::exitAction() {
  platform::dispatch::assertOnMainQueue();
  popToUpdateFeatureSteps(*this);
}

void OtpUpdateAuthenticationViewController::editButtonAction() {
  // Pops a single screen, unlike exitAction, which goes back to the hub.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

EmailUpdateAuthenticationViewController::EmailUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : OtpUpdateAuthenticationViewController(
          std::move(nibName), std::move(bundle),
          [] {
            // The model is built in a lambda that runs at once, because the base constructor takes
            // it as an argument; each dependency is resolved by name.
            auto engine =
                internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel");
            auto verify = internal::resolved<VerifyUpdateAuthenticationEmailOtpUseCase>(
                "VerifyUpdateAuthenticationEmailOtpUseCase");
            auto send =
                internal::resolved<SendUpdateAuthenticationEmailOtpUseCase>("SendUpdateAuthenticationEmailOtpUseCase");
            return std::make_shared<EmailUpdateAuthenticationViewModel>(std::move(engine), std::move(verify),
                                                                        std::move(send));
          }(),
          texts::emailOtpSendTo()) {}

PhoneUpdateAuthenticationViewController::PhoneUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : OtpUpdateAuthenticationViewController(
          std::move(nibName), std::move(bundle),
          [] {
            // The phone model is built from its two use cases only, with no configurations engine.
            auto verify = internal::resolved<VerifyUpdateAuthenticationPhoneOtpUseCase>(
                "VerifyUpdateAuthenticationPhoneOtpUseCase");
            auto send =
                internal::resolved<SendUpdateAuthenticationPhoneOtpUseCase>("SendUpdateAuthenticationPhoneOtpUseCase");
            return std::make_shared<PhoneUpdateAuthenticationViewModel>(std::move(verify), std::move(send));
          }(),
          texts::phoneOtpSent()) {}

}  // namespace talvex
