/*
 * Adapts the shared code-check form to the update flow's e-mail and phone gates. Each sendCode
 * asks its send use case for a code for the update step that withUpdateStep hands in, then maps
 * the reply down to the address the form shows. Each verifyCode passes the typed code, with that
 * same step, to the verify use case. Only the e-mail view model takes the engine, which it passes
 * to its AuthenticationStepViewModel base.
 */
#include "TalvexFramework/flows/update/gates/otp_update_authentication_view_models.h"

#include "TalvexFramework/flows/update/hub/update_use_cases.h"

namespace talvex {

EmailUpdateAuthenticationViewModel::EmailUpdateAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<VerifyUpdateAuthenticationEmailOtpUseCase> verify,
    std::shared_ptr<SendUpdateAuthenticationEmailOtpUseCase> send)
    : AuthenticationStepViewModel(std::move(engine)),
      verifyUpdateAuthenticationEmailOtpUseCase_(std::move(verify)),
      sendUpdateAuthenticationEmailOtpUseCase_(std::move(send)) {}

CheckCall<std::string> EmailUpdateAuthenticationViewModel::sendCode() {
  return withUpdateStep([&](TalvexUpdateTypes step) {
    // The map keeps just the reply's email, which becomes the call's string result.
    return sendUpdateAuthenticationEmailOtpUseCase_->execute({.updateStep = step})
        .map([](const SendUpdateAuthenticationEmailOtpResponseModel& reply) { return reply.email; });
  });
}

CheckCall<EmptyResponseModel> EmailUpdateAuthenticationViewModel::verifyCode(const std::string& otp) {
  return withUpdateStep([&](TalvexUpdateTypes step) {
    return verifyUpdateAuthenticationEmailOtpUseCase_->execute({.otp = otp, .updateStep = step});
  });
}

PhoneUpdateAuthenticationViewModel::PhoneUpdateAuthenticationViewModel(
    std::shared_ptr<VerifyUpdateAuthenticationPhoneOtpUseCase> verify,
    std::shared_ptr<SendUpdateAuthenticationPhoneOtpUseCase> send)
    : verifyUpdateAuthenticationPhoneOtpUseCase_(std::move(verify)),
      sendUpdateAuthenticationPhoneOtpUseCase_(std::move(send)) {}

CheckCall<std::string> PhoneUpdateAuthenticationViewModel::sendCode() {
  return withUpdateStep([&](TalvexUpdateTypes step) {
    return sendUpdateAuthenticationPhoneOtpUseCase_->execute({.updateStep = step})
        .map([](const SendUpdateAuthenticationPhoneOtpResponseModel& reply) { return reply.phoneNumber; });
  });
}

CheckCall<EmptyResponseModel> PhoneUpdateAuthenticationViewModel::verifyCode(const std::string& otp) {
  return withUpdateStep([&](TalvexUpdateTypes step) {
    return verifyUpdateAuthenticationPhoneOtpUseCase_->execute({.otp = otp, .updateStep = step});
  });
}

}  // namespace talvex
