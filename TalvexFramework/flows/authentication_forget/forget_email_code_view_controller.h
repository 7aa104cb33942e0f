// The forget flow's e-mail one-time code (password kind): fetches the default address, has a code
// sent to it, and checks the six digits as soon as the last one is typed; an accepted code opens
// the new password. The resend button is disabled while a resend is not allowed; a failed resend
// is offered again once the countdown has ended. Built over the nib
// "EmailForgetAuthenticationViewController" of the framework bundle (registered by
// registerForgetScreens()).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_EMAIL_CODE_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_EMAIL_CODE_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/forget_email_code_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field_delegete.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class EmailForgetAuthenticationViewController final : public BaseViewController, public VadadOTPFieldDelegete {
 public:
  EmailForgetAuthenticationViewController(std::optional<std::string> nibName,
                                          std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::weak_ptr<platform::ui::UIButton> resendButton;
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> messageSentLbl;
  std::weak_ptr<platform::ui::UILabel> otpNotReceivedLbl;
  std::weak_ptr<platform::ui::UIView> otpViewContainer;
  std::weak_ptr<SecondsLoadingView> secondsLoadingView;
  std::weak_ptr<platform::ui::UILabel> secondsTxtLbl;
  std::weak_ptr<platform::ui::UILabel> userEmailLbl;
  std::weak_ptr<TalvexWhiteButton> exitButton;
  std::weak_ptr<platform::ui::UIButton> editButton;
  // Moved up while the keyboard shows.
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  bool isOtpValid = false;
  bool canResend = false;
  std::optional<TalvexForgetTypes> forgetStep;

  // Built at first use.
  const std::shared_ptr<VadadOTPField>& otpField();
  const std::shared_ptr<EmailForgetAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void submitButtonAction();
  void resendButtonAction();
  void exitAction();
  void editButtonAction();
  void dismissKeyboard();

  void didEnterLastDigit(const std::string& otp) override;
  void fieldIsVerified(bool isVerified) override;

 private:
  void handle(const EmailForgetOutput::Type& output);
  // The countdown's tick: at 0 the resend is allowed again.
  void resendUnlock(bool countdownEnded);

  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
  platform::reactive::PassthroughSubject<EmailForgetInput::Type> input_;
  std::shared_ptr<EmailForgetAuthenticationViewModel> screenViewModel_;
  std::shared_ptr<VadadOTPField> otpField_;
  // The running countdown has reached 0 (a resend that fails may then be offered again at once).
  bool countdownEnded_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_EMAIL_CODE_VIEW_CONTROLLER_H_
