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

#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_mobile_otp_verification_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/code_entry_form.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace talvex {

class SignContarctMobileOtpVerificationViewController final : public BaseViewController, public CodeEntryForm {
 public:
  // Resolves "SubmitVekSignOTPUseCase" and "SignContarctSendPhoneOtpUseCase" (a missing entry stops
  // the process) and builds the view model.
  SignContarctMobileOtpVerificationViewController(std::optional<std::string> nibName,
                                                  std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets beside the code form's, set by the nib.
  std::weak_ptr<platform::ui::UILabel> phoneNumberLbl;
  std::weak_ptr<platform::ui::UIButton> cancelButton;

  const std::shared_ptr<SignContarctMobileOtpVerificationViewModel>& screenViewModel() const { return model_; }

  void viewDidLoad() override;
  void bind() override;
  // The screen's own error popup (see the class comment).
  void bindError() override;

  void didEnterLastDigit(const std::string& otp) override;

  void submitButtonAction();
  void resendAction();
  void exitAction();

 private:
  void setupUI();
  void showCodeError(const std::shared_ptr<const TalvexError>& error);
  void showReplyNotUnderstood();
  void handle(const sign_contarct_otp::Output& output);

  platform::reactive::PassthroughSubject<sign_contarct_otp::Input> input_;
  std::shared_ptr<SignContarctMobileOtpVerificationViewModel> model_;
};

// The message texts of a wrong code, which keep the screen open.
bool isInvalidCodeMessage(const std::string& message);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_MOBILE_OTP_VERIFICATION_VIEW_CONTROLLER_H_
