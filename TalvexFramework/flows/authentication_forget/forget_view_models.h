// The view models of the forget flow's screens. Each takes its use cases in its constructor, is
// driven by its screen through send() (InputOutputViewModel) and answers with one output
// publisher; loading and failures go through ForgetViewModel's subjects.
//
// Thread contract: inputs on the main queue; outputs, loading and errors are sent on the URL
// session's queue. Fields that the screen sets (validators, kind, code) are written and read on
// the main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_VIEW_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_VIEW_MODELS_H_

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/core/validators/password_validator.h"
#include "TalvexFramework/core/validators/retype_password_validator.h"
#include "TalvexFramework/flows/authentication_forget/forget_request_models.h"
#include "TalvexFramework/flows/authentication_forget/forget_view_model.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

class GetForgetConfigurationsUseCase;
class GenerateForgetRequestTokenUseCase;
class InitializeForgetRequestUseCase;
class PasswordForgetAuthenticationUseCase;
class GetDefaultEmailForgetAuthenticationUseCase;
class SendForgetAuthenticationEmailOtpUseCase;
class VerifyForgetAuthenticationEmailOtpUseCase;
class SubmitForgetPasswordUseCase;
class ForgetDeviceUDIDUseCase;

// The steps list.
struct ForgetStepsInput {
  struct GetSteps {};
  using Type = std::variant<GetSteps>;
};
struct ForgetStepsOutput {
  struct StepsFetched {
    std::vector<ForgetStepModel> steps;
  };
  using Type = std::variant<StepsFetched>;
};

// getSteps: the server's steps in order without those of no known kind, and a device step at the
// end when the server gave none.
class ForgetFeatureStepsViewModel final
    : public ForgetViewModel,
      public InputOutputViewModel<ForgetFeatureStepsViewModel, ForgetStepsInput::Type, ForgetStepsOutput::Type> {
 public:
  explicit ForgetFeatureStepsViewModel(std::shared_ptr<GetForgetConfigurationsUseCase> getForgetConfigurationsUseCase)
      : getForgetConfigurationsUseCase_(std::move(getForgetConfigurationsUseCase)) {}

  // The cards shown, in order; none before the first reply.
  std::optional<std::vector<ForgetStepModel>> forgetSteps() const;
  // The list getSteps makes of a reply.
  static std::vector<ForgetStepModel> shownSteps(const std::vector<ForgetStepModel>& reply);

 protected:
  void handle(const ForgetStepsInput::Type& input) override;

 private:
  const std::shared_ptr<GetForgetConfigurationsUseCase> getForgetConfigurationsUseCase_;
  mutable std::mutex stepsMutex_;
  std::optional<std::vector<ForgetStepModel>> forgetSteps_;
  platform::reactive::Cancellables cancellables_;
};

// The identity check.
struct NationalIdForgetInput {
  struct EmailSubmitted {};
  using Type = std::variant<EmailSubmitted>;
};
struct NationalIdForgetOutput {
  struct NationalIdSubmitted {};
  using Type = std::variant<NationalIdSubmitted>;
};

// emailSubmitted: the step token for the number and kind, then the forget request of the kind;
// nationalIdSubmitted once both succeeded. Nothing is sent without a kind.
class NationalIdForgetAuthenticationViewModel final
    : public ForgetViewModel,
      public InputOutputViewModel<NationalIdForgetAuthenticationViewModel, NationalIdForgetInput::Type,
                                  NationalIdForgetOutput::Type> {
 public:
  NationalIdForgetAuthenticationViewModel(
      std::shared_ptr<GenerateForgetRequestTokenUseCase> submitNationalIdUseCase,
      std::shared_ptr<InitializeForgetRequestUseCase> initializeForgetRequestUseCase)
      : submitNationalIdUseCase_(std::move(submitNationalIdUseCase)),
        initializeForgetRequestUseCase_(std::move(initializeForgetRequestUseCase)) {}

  // Shared with the number field: its text is the number that is sent, as typed.
  const std::shared_ptr<AnswerFieldValidator> nationalIdOrPassportValidator = std::make_shared<AnswerFieldValidator>();
  std::optional<TalvexForgetTypes> forgetStep;

 protected:
  void handle(const NationalIdForgetInput::Type& input) override;

 private:
  void initializeRequest(TalvexForgetTypes step);

  const std::shared_ptr<GenerateForgetRequestTokenUseCase> submitNationalIdUseCase_;
  const std::shared_ptr<InitializeForgetRequestUseCase> initializeForgetRequestUseCase_;
  platform::reactive::Cancellables cancellables_;
};

// The password check.
struct PasswordForgetInput {
  struct PasswordSubmitted {};
  using Type = std::variant<PasswordSubmitted>;
};
struct PasswordForgetOutput {
  struct PasswordSubmitted {};
  using Type = std::variant<PasswordSubmitted>;
};

// passwordSubmitted: the password and the kind to the server; passwordSubmitted when accepted.
class PasswordForgetAuthenticationViewModel final
    : public ForgetViewModel,
      public InputOutputViewModel<PasswordForgetAuthenticationViewModel, PasswordForgetInput::Type,
                                  PasswordForgetOutput::Type> {
 public:
  explicit PasswordForgetAuthenticationViewModel(
      std::shared_ptr<PasswordForgetAuthenticationUseCase> passwordForgetAuthenticationUseCase)
      : passwordForgetAuthenticationUseCase_(std::move(passwordForgetAuthenticationUseCase)) {}

  const std::shared_ptr<AnswerFieldValidator> passwordValidator = std::make_shared<AnswerFieldValidator>();
  std::optional<TalvexForgetTypes> forgetStep;

 protected:
  void handle(const PasswordForgetInput::Type& input) override;

 private:
  const std::shared_ptr<PasswordForgetAuthenticationUseCase> passwordForgetAuthenticationUseCase_;
  platform::reactive::Cancellables cancellables_;
};

// The e-mail one-time code.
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
    : public ForgetViewModel,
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
  platform::reactive::Cancellables cancellables_;
};

// The new password.
struct ForgetPasswordInput {
  struct SubmitPassword {};
  using Type = std::variant<SubmitPassword>;
};
struct ForgetPasswordOutput {
  struct PasswordSubmitted {};
  using Type = std::variant<PasswordSubmitted>;
};

// submitPassword: when both validators are valid, the new password and its copy to the server.
class ForgetPasswordViewModel final
    : public ForgetViewModel,
      public InputOutputViewModel<ForgetPasswordViewModel, ForgetPasswordInput::Type, ForgetPasswordOutput::Type> {
 public:
  explicit ForgetPasswordViewModel(std::shared_ptr<SubmitForgetPasswordUseCase> submitForgetPasswordUseCase)
      : submitForgetPasswordUseCase_(std::move(submitForgetPasswordUseCase)) {}

  const std::shared_ptr<PasswordValidator> passwordValidator = std::make_shared<PasswordValidator>();
  // Replaced by the screen at every edit of the password.
  std::shared_ptr<ReTypePasswordValidator> retypePasswordValidator = std::make_shared<ReTypePasswordValidator>();

 protected:
  void handle(const ForgetPasswordInput::Type& input) override;

 private:
  const std::shared_ptr<SubmitForgetPasswordUseCase> submitForgetPasswordUseCase_;
  platform::reactive::Cancellables cancellables_;
};

// The new device.
struct ForgetDeviceInput {
  struct SubmitDeviceUDID {
    std::string udid;
    std::string deviceModel;
    std::string manufacturer;
  };
  using Type = std::variant<SubmitDeviceUDID>;
};
struct ForgetDeviceOutput {
  struct UdidSentSuccessfully {};
  struct OnRetry {};
  using Type = std::variant<UdidSentSuccessfully, OnRetry>;
};

// submitDeviceUDID: the device to the server. The loading state stays raised after the reply: the
// screen's popups sit above it until the applicant leaves or retries.
class ForgetDeviceUDIDViewModel final
    : public ForgetViewModel,
      public InputOutputViewModel<ForgetDeviceUDIDViewModel, ForgetDeviceInput::Type, ForgetDeviceOutput::Type> {
 public:
  explicit ForgetDeviceUDIDViewModel(std::shared_ptr<ForgetDeviceUDIDUseCase> forgetDeviceUDIDUseCase)
      : forgetDeviceUDIDUseCase_(std::move(forgetDeviceUDIDUseCase)) {}

 protected:
  void handle(const ForgetDeviceInput::Type& input) override;

 private:
  const std::shared_ptr<ForgetDeviceUDIDUseCase> forgetDeviceUDIDUseCase_;
  platform::reactive::Cancellables cancellables_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_VIEW_MODELS_H_
