// The one-time-code checks of authentication, by phone (step kind 3) and by e-mail (kind 2): the
// code form's view model given the mode's requests. Neither reply names where the code went.
//
//   auto model = std::make_shared<PhoneAuthenticationViewModel>(engine, verifyUseCase, sendUseCase);
//
// Thread contract: as CodeCheckViewModel.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_MODEL_H_

#include <memory>
#include <string>

#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "TalvexFramework/flows/checks/code_check_view_model.h"

namespace talvex {

// Only shared pointers to these appear here, so declarations are enough; the .cpp includes their
// definitions.
class SendAuthenticationPhoneOtpUseCase;
class VerifyAuthenticationPhoneOtpUseCase;
class SendAuthenticationEmailOtpUseCase;
class VerifyAuthenticationEmailOtpUseCase;

// Joins the shared code form's logic, which calls sendCode and verifyCode, with the step base that
// holds the authentication engine.
class PhoneAuthenticationViewModel final : public CodeCheckViewModel, public AuthenticationStepViewModel {
 public:
  // The engine goes to AuthenticationStepViewModel. The verify use case comes before the send use
  // case in the parameter list.
  PhoneAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                               std::shared_ptr<VerifyAuthenticationPhoneOtpUseCase> verifyAuthenticationPhoneOtpUseCase,
                               std::shared_ptr<SendAuthenticationPhoneOtpUseCase> sendAuthenticationPhoneOtpUseCase);

 protected:
  // The returned string is where the code went; for this mode it is always empty.
  CheckCall<std::string> sendCode() override;
  // Receives the code the form has collected and returns the verify reply as it is.
  CheckCall<EmptyResponseModel> verifyCode(const std::string& otp) override;

 private:
  // Both use cases are set once at construction and never replaced.
  const std::shared_ptr<VerifyAuthenticationPhoneOtpUseCase> verifyAuthenticationPhoneOtpUseCase_;
  const std::shared_ptr<SendAuthenticationPhoneOtpUseCase> sendAuthenticationPhoneOtpUseCase_;
};

// The e-mail twin of the phone view model, with the same members and overrides over the e-mail use
// cases.
class EmailAuthenticationViewModel final : public CodeCheckViewModel, public AuthenticationStepViewModel {
 public:
  // Same parameter order as the phone view model: engine, verify, send.
  EmailAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                               std::shared_ptr<VerifyAuthenticationEmailOtpUseCase> verifyAuthenticationEmailOtpUseCase,
                               std::shared_ptr<SendAuthenticationEmailOtpUseCase> sendAuthenticationEmailOtpUseCase);

 protected:
  // Always yields an empty destination, as for the phone mode.
  CheckCall<std::string> sendCode() override;
  CheckCall<EmptyResponseModel> verifyCode(const std::string& otp) override;

 private:
  const std::shared_ptr<VerifyAuthenticationEmailOtpUseCase> verifyAuthenticationEmailOtpUseCase_;
  const std::shared_ptr<SendAuthenticationEmailOtpUseCase> sendAuthenticationEmailOtpUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_MODEL_H_
