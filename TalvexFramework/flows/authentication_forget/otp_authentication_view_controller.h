// The screen shared by the phone and the e-mail one-time-code checks of authentication: a code is
// asked for as the screen loads, the six-slot field verifies a complete code at once (or with the
// button), and the resend button asks for a new code once the 60-second countdown has ended,
// restarting it. A refused code ends the session ("exit").
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/otp_authentication_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field_delegete.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class OtpAuthenticationViewController : public BaseViewController, public VadadOTPFieldDelegete {
 public:
  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::UIButton> resendButton;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> messageSentLbl;
  std::weak_ptr<platform::ui::UILabel> otpNotReceivedLbl;
  std::weak_ptr<platform::ui::UIView> otpViewContainer;
  std::weak_ptr<SecondsLoadingView> secondsLoadingView;
  std::weak_ptr<platform::ui::UILabel> secondsTxtLbl;
  // Moved up while the keyboard shows.
  std::weak_ptr<platform::ui::UIScrollView> scrollView;

  // All slots filled.
  bool isOtpValid() const { return isOtpValid_; }
  // A resend is allowed now.
  bool canResend() const { return canResend_; }
  // The code field, built at first use.
  const std::shared_ptr<VadadOTPField>& otpField();
  const std::shared_ptr<OtpAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

  // VadadOTPFieldDelegete: a complete code is stored in ASCII digits and verified at once.
  void didEnterLastDigit(const std::string& otp) override;
  void fieldIsVerified(bool isVerified) override;

  // Verifies the code when every slot is filled; otherwise nothing.
  void submitButtonAction();
  // Asks for a new code when the countdown allows; otherwise nothing.
  void resendButtonAction();
  // Back to the previous screen.
  void editButtonAction();

 protected:
  OtpAuthenticationViewController(std::optional<std::string> nibName,
                                  std::shared_ptr<const platform::foundation::Bundle> bundle,
                                  std::shared_ptr<OtpAuthenticationViewModel> model, std::string sentMessage);

 private:
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
  void handle(const OtpAuthenticationViewModel::Output& output);
  void updateResendButton();

  const platform::reactive::PassthroughSubject<OtpAuthenticationViewModel::Input> input_;
  const std::shared_ptr<OtpAuthenticationViewModel> screenViewModel_;
  const std::string sentMessage_;
  std::shared_ptr<VadadOTPField> otpField_;
  bool isOtpValid_ = false;
  bool canResend_ = false;
  bool countdownEnded_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_OTP_AUTHENTICATION_VIEW_CONTROLLER_H_
