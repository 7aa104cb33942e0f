// The contract's one-time-code screen, the last of the sign-contract mode: the code goes to the
// applicant's phone when it opens, the applicant types it and confirms, and the gateway signs the
// contract; the contract-signed popup then reports success to the host. The resend link shows
// once the 60-second countdown has ended. A wrong code ("OTP Is Not Valid", or its Arabic text,
// exactly) keeps the screen for another try, as does a reply that does not decode; any other
// failure's "done" reports it to the host and closes the framework; "cancel" reports the
// applicant's leaving.
//
// The scene "MobileOtpVerificationViewController" of "LowrRiskVekSignContarctStoryBoard".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_MOBILE_OTP_VERIFICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_MOBILE_OTP_VERIFICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_mobile_otp_verification_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field_delegete.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class SignContarctMobileOtpVerificationViewController final : public BaseViewController, public VadadOTPFieldDelegete {
 public:
  // Resolves "SubmitVekSignOTPUseCase" and "SignContarctSendPhoneOtpUseCase" (a missing entry stops
  // the process) and builds the view model.
  SignContarctMobileOtpVerificationViewController(std::optional<std::string> nibName,
                                                  std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::UILabel> phoneNumberLbl;
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> messageSentLbl;
  std::weak_ptr<platform::ui::UILabel> otpNotReceivedLbl;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIView> otpViewContainer;
  std::weak_ptr<SecondsLoadingView> secondsLoadingView;
  std::weak_ptr<platform::ui::UILabel> secondsTxtLbl;
  std::weak_ptr<platform::ui::UIButton> resendLbl;
  std::weak_ptr<platform::ui::UIButton> cancelButton;

  bool isOtpValid = false;
  bool canResend = false;
  // Built at first use by makeOtpField().
  const std::shared_ptr<VadadOTPField>& otpField();
  const std::shared_ptr<SignContarctMobileOtpVerificationViewModel>& screenViewModel() const { return model_; }

  void viewDidLoad() override;
  void bind() override;
  // The screen's own error popup (see the class comment).
  void bindError() override;

  void didEnterLastDigit(const std::string& otp) override;
  void fieldIsVerified(bool isVerified) override;

  void submitButtonAction();
  void resendAction();
  void exitAction();

 private:
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
  void setupUI();
  void showCodeError(const std::shared_ptr<const TalvexError>& error);
  void showReplyNotUnderstood();
  void handle(const sign_contarct_otp::Output& output);

  std::shared_ptr<VadadOTPField> otpField_;
  platform::reactive::PassthroughSubject<sign_contarct_otp::Input> input_;
  std::shared_ptr<SignContarctMobileOtpVerificationViewModel> model_;
};

// The message texts of a wrong code, which keep the screen open.
bool isInvalidCodeMessage(const std::string& message);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_MOBILE_OTP_VERIFICATION_VIEW_CONTROLLER_H_
