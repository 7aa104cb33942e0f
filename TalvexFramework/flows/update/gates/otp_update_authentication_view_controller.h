// The one-time-code gates of the update flow, e-mail and phone twins: a code is asked for as soon
// as the gate opens, the address it went to is shown, the sixth digit sends the code at once and a
// resend is offered when the 60-second countdown ends. A rejected code ends the session; exit goes
// back to the hub.
// Nibs "EmailUpdateAuthenticationViewController" (resolves "AuthenticationConfigurationsViewModel",
// "VerifyUpdateAuthenticationEmailOtpUseCase", "SendUpdateAuthenticationEmailOtpUseCase") and
// "PhoneUpdateAuthenticationViewController" (resolves "VerifyUpdateAuthenticationPhoneOtpUseCase",
// "SendUpdateAuthenticationPhoneOtpUseCase").
// Thread contract: screens on the main queue; replies on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field_delegete.h"
#include "platform/reactive/any_publisher.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class AuthenticationConfigurationsViewModel;
class SendUpdateAuthenticationEmailOtpUseCase;
class VerifyUpdateAuthenticationEmailOtpUseCase;
class SendUpdateAuthenticationPhoneOtpUseCase;
class VerifyUpdateAuthenticationPhoneOtpUseCase;

struct OtpUpdateAuthenticationInput {
  struct SendOtp {
    bool operator==(const SendOtp&) const = default;
  };
  struct SubmitOtp {
    bool operator==(const SubmitOtp&) const = default;
  };
  using Case = std::variant<SendOtp, SubmitOtp>;
};
struct OtpUpdateAuthenticationOutput {
  // Where the code went, as the server wrote it.
  struct OtpReSent {
    std::string destination;
    bool operator==(const OtpReSent&) const = default;
  };
  struct OtpSubmitted {
    bool operator==(const OtpSubmitted&) const = default;
  };
  using Case = std::variant<OtpReSent, OtpSubmitted>;
};

class OtpUpdateAuthenticationViewModel
    : public UpdateGateViewModelBase,
      public InputOutputViewModel<OtpUpdateAuthenticationViewModel, OtpUpdateAuthenticationInput::Case,
                                  OtpUpdateAuthenticationOutput::Case> {
 public:
  using Input = OtpUpdateAuthenticationInput::Case;
  using Output = OtpUpdateAuthenticationOutput::Case;

  // The last complete code typed (ASCII digits).
  std::string otp() const;
  void setOtp(std::string otp);

 protected:
  void handle(const Input& input) override;
  // The gate's two calls.
  virtual platform::reactive::AnyPublisher<std::string> sendCode(TalvexUpdateTypes step) = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> verifyCode(const std::string& otp,
                                                                          TalvexUpdateTypes step) = 0;

 private:
  mutable std::mutex otpMutex_;
  std::string otp_;
};

class EmailUpdateAuthenticationViewModel final : public OtpUpdateAuthenticationViewModel {
 public:
  EmailUpdateAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                                     std::shared_ptr<VerifyUpdateAuthenticationEmailOtpUseCase> verify,
                                     std::shared_ptr<SendUpdateAuthenticationEmailOtpUseCase> send);
  // Held for the authentication flow's protocol; the gate never consults it.
  const std::shared_ptr<AuthenticationConfigurationsViewModel>& authenticationConfigurationsViewModel() const {
    return engine_;
  }

 protected:
  platform::reactive::AnyPublisher<std::string> sendCode(TalvexUpdateTypes step) override;
  platform::reactive::AnyPublisher<EmptyResponseModel> verifyCode(const std::string& otp,
                                                                  TalvexUpdateTypes step) override;

 private:
  const std::shared_ptr<AuthenticationConfigurationsViewModel> engine_;
  const std::shared_ptr<VerifyUpdateAuthenticationEmailOtpUseCase> verifyUpdateAuthenticationEmailOtpUseCase_;
  const std::shared_ptr<SendUpdateAuthenticationEmailOtpUseCase> sendUpdateAuthenticationEmailOtpUseCase_;
};

class PhoneUpdateAuthenticationViewModel final : public OtpUpdateAuthenticationViewModel {
 public:
  PhoneUpdateAuthenticationViewModel(std::shared_ptr<VerifyUpdateAuthenticationPhoneOtpUseCase> verify,
                                     std::shared_ptr<SendUpdateAuthenticationPhoneOtpUseCase> send);

 protected:
  platform::reactive::AnyPublisher<std::string> sendCode(TalvexUpdateTypes step) override;
  platform::reactive::AnyPublisher<EmptyResponseModel> verifyCode(const std::string& otp,
                                                                  TalvexUpdateTypes step) override;

 private:
  const std::shared_ptr<VerifyUpdateAuthenticationPhoneOtpUseCase> verifyUpdateAuthenticationPhoneOtpUseCase_;
  const std::shared_ptr<SendUpdateAuthenticationPhoneOtpUseCase> sendUpdateAuthenticationPhoneOtpUseCase_;
};

class OtpUpdateAuthenticationViewController : public UpdateGateViewController, public VadadOTPFieldDelegete {
 public:
  // Outlets, set by the nib; `addressLabel` is userEmailLbl or userPhoneLbl.
  std::weak_ptr<platform::ui::UIButton> resendButton;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> messageSentLbl;
  std::weak_ptr<platform::ui::UILabel> otpNotReceivedLbl;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIView> otpViewContainer;
  std::weak_ptr<SecondsLoadingView> secondsLoadingView;
  std::weak_ptr<platform::ui::UILabel> secondsTxtLbl;
  std::weak_ptr<platform::ui::UILabel> addressLabel;
  std::weak_ptr<platform::ui::UIButton> exitButton;

  const std::shared_ptr<OtpUpdateAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }
  // The six-slot code field, made at first use.
  const std::shared_ptr<VadadOTPField>& otpField();
  bool canResend() const { return canResend_; }

  void viewDidLoad() override;
  void bind() override;

  void didEnterLastDigit(const std::string& otp) override;
  void fieldIsVerified(bool isVerified) override;

  void submitButtonAction();
  void resendButtonAction();
  // Back to the hub.
  void exitAction();
  // Back one screen (the hub).
  void editButtonAction();

 protected:
  OtpUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                        std::shared_ptr<const platform::foundation::Bundle> bundle,
                                        std::shared_ptr<OtpUpdateAuthenticationViewModel> model,
                                        std::string sentMessage);

 private:
  void handle(const OtpUpdateAuthenticationViewModel::Output& output);

  const platform::reactive::PassthroughSubject<OtpUpdateAuthenticationViewModel::Input> input_;
  const std::shared_ptr<OtpUpdateAuthenticationViewModel> screenViewModel_;
  const std::string sentMessage_;
  std::shared_ptr<VadadOTPField> otpField_;
  bool isOtpValid_ = false;
  bool canResend_ = false;
};

class EmailUpdateAuthenticationViewController final : public OtpUpdateAuthenticationViewController {
 public:
  EmailUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                          std::shared_ptr<const platform::foundation::Bundle> bundle);
};

class PhoneUpdateAuthenticationViewController final : public OtpUpdateAuthenticationViewController {
 public:
  PhoneUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                          std::shared_ptr<const platform::foundation::Bundle> bundle);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
