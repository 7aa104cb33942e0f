/*
 * Runs the requests of the forget flow's screens. Each handle() claims the view model's single
 * request with begin(), chains one or two use cases, and releases it with end() in the completion
 * of the last one, so loading and failures reach the screen through ForgetViewModel's subjects.
 * Successful replies become the screen's outputs through publish(), and most value handlers hold
 * the view model weakly, so a reply arriving after it is gone is dropped. The identity check and
 * the e-mail code start their second request only inside the first one's completion, and only when
 * it did not fail.
 */
#include "TalvexFramework/flows/authentication_forget/forget_view_models.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

// Steps list

std::optional<std::vector<ForgetStepModel>> ForgetFeatureStepsViewModel::forgetSteps() const {
  // The reply writes forgetSteps_ on the URL session's queue, so reads take the same lock and
  // return a copy.
  std::lock_guard lock(stepsMutex_);
  return forgetSteps_;
}

// Example: for a reply of three steps whose second has no kind, the result is the first and third
// in order, then a device step with no date. A reply that already holds a device step keeps it in
// place and gets no second one. An empty reply gives only the device step.
std::vector<ForgetStepModel> ForgetFeatureStepsViewModel::shownSteps(const std::vector<ForgetStepModel>& reply) {
  std::vector<ForgetStepModel> steps;
  bool hasDevice = false;
  for (const auto& step : reply) {
    // Steps whose id decoded to no known kind are dropped, not shown as blank cards.
    if (!step.updateStepId) continue;
    hasDevice = hasDevice || *step.updateStepId == TalvexForgetTypes::device;
    steps.push_back(step);
  }
  // The device step is appended last, so it is always the final card when the server omits it.
  if (!hasDevice) steps.push_back({.updateStepId = TalvexForgetTypes::device, .lastUpdatedDate = std::nullopt});
  return steps;
}

void ForgetFeatureStepsViewModel::handle(const ForgetStepsInput::Type&) {
  // A second tap while the fetch is in flight returns here without sending. Otherwise begin() has
  // raised the loading state, and end() in the completion lowers it.
  if (!begin()) return;
  std::weak_ptr<ForgetFeatureStepsViewModel> weak = weak_from_this();
  getForgetConfigurationsUseCase_->execute({})
      .sink([self = RequestHold(shared_from_this())](const Completion& completion) { self->end(completion); },
            [weak](const std::vector<ForgetStepModel>& reply) {
              // If the view model is gone the reply is dropped, and neither the stored list nor
              // the output is touched.
              auto self = weak.lock();
              if (!self) return;
              auto steps = shownSteps(reply);
              {
                // The list is stored before StepsFetched is published, so a reader of
                // forgetSteps() reacting to that output sees the new list.
                std::lock_guard lock(self->stepsMutex_);
                self->forgetSteps_ = steps;
              }
              self->publish(ForgetStepsOutput::StepsFetched{std::move(steps)});
            })
      .store(cancellables_);
}

// Identity check

void NationalIdForgetAuthenticationViewModel::handle(const NationalIdForgetInput::Type&) {
  // Without a kind nothing is sent and the loading state is not raised, because the check runs
  // before begin().
  if (!forgetStep || !begin()) return;
  // The kind is copied here, so the chained request uses this tap's kind even if the screen
  // changes forgetStep meanwhile.
  const TalvexForgetTypes step = *forgetStep;
  submitNationalIdUseCase_->execute({.nationalIdOrPassportNumber = nationalIdOrPassportValidator->text(), .step = step})
      .sink(
          [self = RequestHold(shared_from_this()), step](const Completion& completion) {
            // The forget request opens only after the step token is stored.
            if (completion.isFailure()) return self->end(completion);
            // On success the request stays in flight and the loader stays up; initializeRequest's
            // completion ends it. The token reply itself is ignored.
            self->initializeRequest(step);
          },
          [](const TokenResponseModel&) {})
      .store(cancellables_);
}

// Second half of the identity check. Its completion calls end() for the request that handle()
// began.
void NationalIdForgetAuthenticationViewModel::initializeRequest(TalvexForgetTypes step) {
  std::weak_ptr<NationalIdForgetAuthenticationViewModel> weak = weak_from_this();
  initializeForgetRequestUseCase_->execute({.step = step})
      .sink([self = RequestHold(shared_from_this())](const Completion& completion) { self->end(completion); },
            [weak](const EmptyResponseModel&) {
              // NationalIdSubmitted is published only after both requests have succeeded.
              if (auto self = weak.lock()) self->publish(NationalIdForgetOutput::NationalIdSubmitted{});
            })
      .store(cancellables_);
}

// Password check

void PasswordForgetAuthenticationViewModel::handle(const PasswordForgetInput::Type&) {
  if (!forgetStep || !begin()) return;
  passwordForgetAuthenticationUseCase_->execute({.password = passwordValidator->text(), .step = *forgetStep})
      .sink([self = RequestHold(shared_from_this())](const Completion& completion) { self->end(completion); },
            [self = RequestHold(shared_from_this())](const EmptyResponseModel&) {
              self->publish(PasswordForgetOutput::PasswordSubmitted{});
            })
      .store(cancellables_);
}

// E-mail one-time code

void EmailForgetAuthenticationViewModel::handle(const EmailForgetInput::Type& input) {
  // Each path calls begin() itself, so a send and a submit cannot overlap.
  std::visit(Overloaded{[this](const EmailForgetInput::SendOtp&) { sendOtp(); },
                        [this](const EmailForgetInput::SubmitOtp&) { submitOtp(); }},
             input);
}

void EmailForgetAuthenticationViewModel::sendOtp() {
  // One begin() covers both the address fetch and the code send; only the inner completion ends it
  // on success.
  if (!begin()) return;
  std::weak_ptr<EmailForgetAuthenticationViewModel> weak = weak_from_this();
  getDefaultEmailUseCase_->execute({})
      .sink(
          [self = RequestHold(shared_from_this()), weak](const Completion& completion) {
            // The address fetch failed: end() delivers the failure to error, and OtpNotSent lets
            // the screen offer the resend again.
            if (completion.isFailure()) {
              self->end(completion);
              self->publish(EmailForgetOutput::OtpNotSent{});
              return;
            }
            // Every request, the first and each resend, fetches the address again before a code.
            self->sendForgetAuthenticationEmailOtpUseCase_->execute({})
                .sink(
                    [hold = RequestHold(self.get())](const Completion& sent) {
                      // This end() closes the whole chain. A failure also yields OtpNotSent, while
                      // a success yields OtpReSent from the value handler below.
                      hold->end(sent);
                      if (sent.isFailure()) hold->publish(EmailForgetOutput::OtpNotSent{});
                    },
                    [weak](const EmptyResponseModel&) {
                      if (auto model = weak.lock()) model->publish(EmailForgetOutput::OtpReSent{});
                    })
                .store(self->cancellables_);
          },
          [weak](const GetDefaultMailResponseModel& reply) {
            // The address reaches the screen as soon as it arrives; the code itself is requested
            // only in the completion above.
            if (auto self = weak.lock()) self->publish(EmailForgetOutput::DefaultMailRetrieved{reply.value});
          })
      .store(cancellables_);
}

void EmailForgetAuthenticationViewModel::submitOtp() {
  // The code sent is whatever otp holds at this tap.
  if (!begin()) return;
  std::weak_ptr<EmailForgetAuthenticationViewModel> weak = weak_from_this();
  verifyForgetAuthenticationEmailOtpUseCase_->execute({.otp = otp})
      .sink(
          [self = RequestHold(shared_from_this())](const Completion& completion) {
            // On success end() lowers the loader, and OtpSubmitted comes from the value handler.
            if (!completion.isFailure()) return self->end(completion);
            // A refused code ends the session; a reply that does not decode may be sent again.
            self->end(Completion::finished());
            // A server refusal is rewrapped as AuthError carrying the server's message. Any other
            // failure goes through shown() and becomes unExpectedError.
            if (auto refused = std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
              self->publishError(std::make_shared<AuthError>(refused->message()));
            } else {
              self->publishError(shown(completion.error()));
            }
          },
          [weak](const EmptyResponseModel&) {
            if (auto self = weak.lock()) self->publish(EmailForgetOutput::OtpSubmitted{});
          })
      .store(cancellables_);
}

// New password

void ForgetPasswordViewModel::handle(const ForgetPasswordInput::Type&) {
  // Validation comes before begin(), so an invalid form neither claims the request nor raises the
  // loader.
  if (!passwordValidator->isValid() || !retypePasswordValidator->isValid()) return;
  if (!begin()) return;
  std::weak_ptr<ForgetPasswordViewModel> weak = weak_from_this();
  submitForgetPasswordUseCase_
      ->execute({.newPassword = passwordValidator->text(), .confirmPassword = retypePasswordValidator->text()})
      .sink([self = RequestHold(shared_from_this())](const Completion& completion) { self->end(completion); },
            [weak](const EmptyResponseModel&) {
              if (auto self = weak.lock()) self->publish(ForgetPasswordOutput::PasswordSubmitted{});
            })
      .store(cancellables_);
}

// New device

void ForgetDeviceUDIDViewModel::handle(const ForgetDeviceInput::Type& input) {
  // Type has only this alternative, so std::get always succeeds.
  const auto& device = std::get<ForgetDeviceInput::SubmitDeviceUDID>(input);
  if (!begin()) return;
  std::weak_ptr<ForgetDeviceUDIDViewModel> weak = weak_from_this();
  // The udid goes out as the imei field. The completion passes keepLoading, so the request is
  // ended and a retry can begin, but the loader stays raised.
  forgetDeviceUDIDUseCase_
      ->execute({.imei = device.udid, .deviceModel = device.deviceModel, .manufacturerName = device.manufacturer})
      .sink([self = RequestHold(shared_from_this())](
                const Completion& completion) { self->end(completion, /*keepLoading=*/true); },
            [weak](const EmptyResponseModel&) {
              if (auto self = weak.lock()) self->publish(ForgetDeviceOutput::UdidSentSuccessfully{});
            })
      .store(cancellables_);
}

}  // namespace talvex
