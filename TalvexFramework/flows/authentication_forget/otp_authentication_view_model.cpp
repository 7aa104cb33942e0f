#include "TalvexFramework/flows/authentication_forget/otp_authentication_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

OtpAuthenticationViewModel::OtpAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                                                       std::function<Acknowledgement()> sendOtp,
                                                       std::function<Acknowledgement(const std::string& otp)> verifyOtp)
    : AuthenticationStepViewModelBase(std::move(engine)),
      sendOtp_(std::move(sendOtp)),
      verifyOtp_(std::move(verifyOtp)) {}

std::string OtpAuthenticationViewModel::otp() const {
  std::lock_guard lock(otpMutex_);
  return otp_;
}

void OtpAuthenticationViewModel::setOtp(std::string otp) {
  std::lock_guard lock(otpMutex_);
  otp_ = std::move(otp);
}

void OtpAuthenticationViewModel::handle(const Input& input) {
  std::visit(Overloaded{[this](const OtpAuthenticationInput::SendOtp&) { send(); },
                        [this](const OtpAuthenticationInput::SubmitOtp&) { submit(); }},
             input);
}

void OtpAuthenticationViewModel::send() {
  if (!beginRequest()) return;
  sendLoading(true);
  const RequestHold self(shared_from_this());
  std::weak_ptr<OtpAuthenticationViewModel> weak = self.get();
  sendOtp_()
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->sendLoading(false);
            if (!completion.isFailure()) return;
            self->sendError(shownFailure(completion.error()));
            self->publish(OtpAuthenticationOutput::OtpNotSent{});
          },
          [weak](const EmptyResponseModel&) {
            if (auto model = weak.lock()) model->publish(OtpAuthenticationOutput::OtpReSent{});
          })
      .store(cancellables_);
}

void OtpAuthenticationViewModel::submit() {
  if (!beginRequest()) return;
  sendLoading(true);
  const RequestHold self(shared_from_this());
  std::weak_ptr<OtpAuthenticationViewModel> weak = self.get();
  verifyOtp_(otp())
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->sendLoading(false);
            if (!completion.isFailure()) return;
            // A refused code ends the session; a reply that cannot be read leaves the screen open,
            // so the code can be sent again.
            if (std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
              self->sendError(authenticationFailure(completion.error()));
            } else {
              self->sendError(shownFailure(completion.error()));
            }
          },
          [weak](const EmptyResponseModel&) {
            if (auto model = weak.lock()) model->publish(OtpAuthenticationOutput::OtpSubmitted{});
          })
      .store(cancellables_);
}

PhoneAuthenticationViewModel::PhoneAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<VerifyAuthenticationPhoneOtpUseCase> verifyAuthenticationPhoneOtpUseCase,
    std::shared_ptr<SendAuthenticationPhoneOtpUseCase> sendAuthenticationPhoneOtpUseCase)
    : OtpAuthenticationViewModel(
          std::move(engine), [send = std::move(sendAuthenticationPhoneOtpUseCase)] { return send->execute({}); },
          [verify = std::move(verifyAuthenticationPhoneOtpUseCase)](const std::string& otp) {
            return verify->execute({.otp = otp});
          }) {}

EmailAuthenticationViewModel::EmailAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<VerifyAuthenticationEmailOtpUseCase> verifyAuthenticationEmailOtpUseCase,
    std::shared_ptr<SendAuthenticationEmailOtpUseCase> sendAuthenticationEmailOtpUseCase)
    : OtpAuthenticationViewModel(
          std::move(engine), [send = std::move(sendAuthenticationEmailOtpUseCase)] { return send->execute({}); },
          [verify = std::move(verifyAuthenticationEmailOtpUseCase)](const std::string& otp) {
            return verify->execute({.otp = otp});
          }) {}

}  // namespace talvex
