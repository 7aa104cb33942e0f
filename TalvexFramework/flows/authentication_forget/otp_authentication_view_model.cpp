/*
 * Gives the shared code check its phone and e-mail requests. Each view model keeps its engine in
 * the authentication step base and holds its two use cases. sendCode runs the send use case with
 * an empty request and turns its reply into an empty destination string. verifyCode sends the
 * entered code in the request's otp field and returns the reply unchanged.
 */
#include "TalvexFramework/flows/authentication_forget/otp_authentication_view_model.h"

#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"

namespace talvex {

namespace {
// The mode's send replies name no destination.
std::string noDestination(const EmptyResponseModel&) { return {}; }
}  // namespace

PhoneAuthenticationViewModel::PhoneAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<VerifyAuthenticationPhoneOtpUseCase> verifyAuthenticationPhoneOtpUseCase,
    std::shared_ptr<SendAuthenticationPhoneOtpUseCase> sendAuthenticationPhoneOtpUseCase)
    : AuthenticationStepViewModel(std::move(engine)),
      verifyAuthenticationPhoneOtpUseCase_(std::move(verifyAuthenticationPhoneOtpUseCase)),
      sendAuthenticationPhoneOtpUseCase_(std::move(sendAuthenticationPhoneOtpUseCase)) {}

// Every successful send reply becomes "" through noDestination.
CheckCall<std::string> PhoneAuthenticationViewModel::sendCode() {
  return sendAuthenticationPhoneOtpUseCase_->execute({}).map(noDestination);
}

// The code goes out as given; the screen has already converted it to ASCII digits.
CheckCall<EmptyResponseModel> PhoneAuthenticationViewModel::verifyCode(const std::string& otp) {
  return verifyAuthenticationPhoneOtpUseCase_->execute({.otp = otp});
}

EmailAuthenticationViewModel::EmailAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<VerifyAuthenticationEmailOtpUseCase> verifyAuthenticationEmailOtpUseCase,
    std::shared_ptr<SendAuthenticationEmailOtpUseCase> sendAuthenticationEmailOtpUseCase)
    : AuthenticationStepViewModel(std::move(engine)),
      verifyAuthenticationEmailOtpUseCase_(std::move(verifyAuthenticationEmailOtpUseCase)),
      sendAuthenticationEmailOtpUseCase_(std::move(sendAuthenticationEmailOtpUseCase)) {}

// Same as the phone send: empty request, empty destination.
CheckCall<std::string> EmailAuthenticationViewModel::sendCode() {
  return sendAuthenticationEmailOtpUseCase_->execute({}).map(noDestination);
}

// The entered code is the whole request.
CheckCall<EmptyResponseModel> EmailAuthenticationViewModel::verifyCode(const std::string& otp) {
  return verifyAuthenticationEmailOtpUseCase_->execute({.otp = otp});
}

}  // namespace talvex
