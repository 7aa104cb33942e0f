// The view model of the forget flow's e-mail one-time code (password kind): the default address,
// a code sent to it, and the code typed, checked.
//
// Thread contract: inputs on the main queue; outputs, loading and errors are sent on the URL
// session's queue. The screen writes `otp` and `forgetStep` on the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_EMAIL_CODE_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_EMAIL_CODE_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class GetDefaultEmailForgetAuthenticationUseCase;
class SendForgetAuthenticationEmailOtpUseCase;
class VerifyForgetAuthenticationEmailOtpUseCase;

struct EmailForgetInput {
  struct SendOtp {};
  struct SubmitOtp {};
  using Type = std::variant<SendOtp, SubmitOtp>;
};
struct EmailForgetOutput {
  struct DefaultMailRetrieved {
    std::string email;
  };
  struct OtpSubmitted {};
  struct OtpReSent {};
  // The address or the code could not be had (the failure went to `error`): the screen offers the
  // resend again once its countdown allows.
  struct OtpNotSent {};
  using Type = std::variant<DefaultMailRetrieved, OtpSubmitted, OtpReSent, OtpNotSent>;
};

// sendOtp: the default e-mail address, then a code sent to it (otpReSent). submitOtp: the stored
// code checked; a refusal ends the session (AuthError with the server's message).
class EmailForgetAuthenticationViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<EmailForgetAuthenticationViewModel, EmailForgetInput::Type, EmailForgetOutput::Type> {
 public:
  EmailForgetAuthenticationViewModel(
      std::shared_ptr<VerifyForgetAuthenticationEmailOtpUseCase> verifyForgetAuthenticationEmailOtpUseCase,
      std::shared_ptr<SendForgetAuthenticationEmailOtpUseCase> sendForgetAuthenticationEmailOtpUseCase,
      std::shared_ptr<GetDefaultEmailForgetAuthenticationUseCase> getDefaultEmailUseCase)
      : verifyForgetAuthenticationEmailOtpUseCase_(std::move(verifyForgetAuthenticationEmailOtpUseCase)),
        sendForgetAuthenticationEmailOtpUseCase_(std::move(sendForgetAuthenticationEmailOtpUseCase)),
        getDefaultEmailUseCase_(std::move(getDefaultEmailUseCase)) {}

  // The last complete code, in ASCII digits; written by the screen.
  std::string otp;
  std::optional<TalvexForgetTypes> forgetStep;

 protected:
  void handle(const EmailForgetInput::Type& input) override;

 private:
  void sendOtp();
  void submitOtp();

  const std::shared_ptr<VerifyForgetAuthenticationEmailOtpUseCase> verifyForgetAuthenticationEmailOtpUseCase_;
  const std::shared_ptr<SendForgetAuthenticationEmailOtpUseCase> sendForgetAuthenticationEmailOtpUseCase_;
  const std::shared_ptr<GetDefaultEmailForgetAuthenticationUseCase> getDefaultEmailUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_EMAIL_CODE_VIEW_MODEL_H_
