// The view models of the update flow's code gates: the code form's view model given the update
// requests for the picked item. The e-mail gate's also holds the authentication engine, as the
// authentication flow's step view models do; it never consults it.
// Thread contract: as CodeCheckViewModel.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_MODELS_H_

#include <memory>
#include <string>

#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "TalvexFramework/flows/checks/code_check_view_model.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"

namespace talvex {

class SendUpdateAuthenticationEmailOtpUseCase;
class VerifyUpdateAuthenticationEmailOtpUseCase;
class SendUpdateAuthenticationPhoneOtpUseCase;
class VerifyUpdateAuthenticationPhoneOtpUseCase;

class EmailUpdateAuthenticationViewModel final : public CodeCheckViewModel,
                                                 public AuthenticationStepViewModel,
                                                 public UpdateGateStep {
 public:
  EmailUpdateAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                                     std::shared_ptr<VerifyUpdateAuthenticationEmailOtpUseCase> verify,
                                     std::shared_ptr<SendUpdateAuthenticationEmailOtpUseCase> send);

 protected:
  CheckCall<std::string> sendCode() override;
  CheckCall<EmptyResponseModel> verifyCode(const std::string& otp) override;

 private:
  const std::shared_ptr<VerifyUpdateAuthenticationEmailOtpUseCase> verifyUpdateAuthenticationEmailOtpUseCase_;
  const std::shared_ptr<SendUpdateAuthenticationEmailOtpUseCase> sendUpdateAuthenticationEmailOtpUseCase_;
};

class PhoneUpdateAuthenticationViewModel final : public CodeCheckViewModel, public UpdateGateStep {
 public:
  PhoneUpdateAuthenticationViewModel(std::shared_ptr<VerifyUpdateAuthenticationPhoneOtpUseCase> verify,
                                     std::shared_ptr<SendUpdateAuthenticationPhoneOtpUseCase> send);

 protected:
  CheckCall<std::string> sendCode() override;
  CheckCall<EmptyResponseModel> verifyCode(const std::string& otp) override;

 private:
  const std::shared_ptr<VerifyUpdateAuthenticationPhoneOtpUseCase> verifyUpdateAuthenticationPhoneOtpUseCase_;
  const std::shared_ptr<SendUpdateAuthenticationPhoneOtpUseCase> sendUpdateAuthenticationPhoneOtpUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_MODELS_H_
