// The one-time-code checks of authentication, by phone (step kind 3) and by e-mail (kind 2): a
// code is asked for when the screen loads and again on each resend; the code the applicant typed
// is verified. A code the server refuses ends the session; a send that fails is shown and the
// screen stays, as it does when a reply cannot be read.
//
//   auto model = std::make_shared<PhoneAuthenticationViewModel>(engine, verifyUseCase, sendUseCase);
//   model->setOtp("123456");
//   input.send(OtpAuthenticationInput::SubmitOtp{});
//
// Thread contract: inputs and setOtp on the main queue; replies are handled on the URL session's
// queue, where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_MODEL_H_

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class SendAuthenticationPhoneOtpUseCase;
class VerifyAuthenticationPhoneOtpUseCase;
class SendAuthenticationEmailOtpUseCase;
class VerifyAuthenticationEmailOtpUseCase;

struct OtpAuthenticationInput {
  struct SendOtp {
    bool operator==(const SendOtp&) const = default;
  };
  struct SubmitOtp {
    bool operator==(const SubmitOtp&) const = default;
  };
  using Case = std::variant<SendOtp, SubmitOtp>;
};

struct OtpAuthenticationOutput {
  struct OtpSubmitted {
    bool operator==(const OtpSubmitted&) const = default;
  };
  struct OtpReSent {
    bool operator==(const OtpReSent&) const = default;
  };
  // A code could not be sent (the failure went to `error`): the screen may offer a resend again
  // once its countdown allows.
  struct OtpNotSent {
    bool operator==(const OtpNotSent&) const = default;
  };
  using Case = std::variant<OtpSubmitted, OtpReSent, OtpNotSent>;
};

class OtpAuthenticationViewModel : public AuthenticationStepViewModelBase,
                                   public InputOutputViewModel<OtpAuthenticationViewModel, OtpAuthenticationInput::Case,
                                                               OtpAuthenticationOutput::Case> {
 public:
  using Input = OtpAuthenticationInput::Case;
  using Output = OtpAuthenticationOutput::Case;
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  // The last complete code, as the screen stored it (ASCII digits).
  std::string otp() const;
  void setOtp(std::string otp);

 protected:
  OtpAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                             std::function<Acknowledgement()> sendOtp,
                             std::function<Acknowledgement(const std::string& otp)> verifyOtp);

  // SendOtp asks for a code, SubmitOtp verifies the stored one; either is ignored while a request
  // of this view model runs.
  void handle(const Input& input) override;

 private:
  void send();
  void submit();

  const std::function<Acknowledgement()> sendOtp_;
  const std::function<Acknowledgement(const std::string& otp)> verifyOtp_;
  mutable std::mutex otpMutex_;
  std::string otp_;
};

class PhoneAuthenticationViewModel final : public OtpAuthenticationViewModel {
 public:
  PhoneAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                               std::shared_ptr<VerifyAuthenticationPhoneOtpUseCase> verifyAuthenticationPhoneOtpUseCase,
                               std::shared_ptr<SendAuthenticationPhoneOtpUseCase> sendAuthenticationPhoneOtpUseCase);
};

class EmailAuthenticationViewModel final : public OtpAuthenticationViewModel {
 public:
  EmailAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                               std::shared_ptr<VerifyAuthenticationEmailOtpUseCase> verifyAuthenticationEmailOtpUseCase,
                               std::shared_ptr<SendAuthenticationEmailOtpUseCase> sendAuthenticationEmailOtpUseCase);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_MODEL_H_
