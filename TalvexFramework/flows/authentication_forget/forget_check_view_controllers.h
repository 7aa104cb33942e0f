// The forget flow's checks: the identity check (national-ID or passport number), the password
// check and the e-mail one-time code. Each is built over the nib of its class name in the
// framework bundle (registered by registerForgetScreens()) and gets the kind being replaced in
// `forgetStep` before it is pushed.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHECK_VIEW_CONTROLLERS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHECK_VIEW_CONTROLLERS_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/forget_view_models.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field_delegete.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/text_field/talvex_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

// The number check: the step token for the number, the forget request of the kind, then the
// e-mail code (password kind) or the password check (every other kind).
class NationalIdForgetAuthenticationViewController final : public BaseViewController {
 public:
  NationalIdForgetAuthenticationViewController(std::optional<std::string> nibName,
                                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::weak_ptr<TalvexCustomButton> submitBtn;
  std::weak_ptr<TalvexTextField> nationalNumberTF;
  std::optional<TalvexForgetTypes> forgetStep;

  const std::shared_ptr<NationalIdForgetAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void submitButtonAction();
  void backButtonAction();
  void dismissKeyboard();

 private:
  platform::reactive::PassthroughSubject<NationalIdForgetInput::Type> input_;
  std::shared_ptr<NationalIdForgetAuthenticationViewModel> screenViewModel_;
};

// The password check before a device, location, phone or e-mail change. After an accepted
// password it opens the kind's screen; the phone and e-mail kinds have none here, and the
// applicant is told so and returns to the steps list.
class PasswordForgetAuthenticationViewController final : public BaseViewController {
 public:
  PasswordForgetAuthenticationViewController(std::optional<std::string> nibName,
                                             std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::weak_ptr<CustomTextField> passwordTF;
  std::weak_ptr<platform::ui::UIButton> submitBtn;
  std::weak_ptr<platform::ui::UIImageView> passowrdEyeImage;
  std::optional<TalvexForgetTypes> forgetStep;

  const std::shared_ptr<PasswordForgetAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void submitButtonAction();
  void showHidePasswordField();
  void backButtonAction();
  void dismissKeyboard();

 private:
  void passwordAccepted();

  platform::reactive::PassthroughSubject<PasswordForgetInput::Type> input_;
  std::shared_ptr<PasswordForgetAuthenticationViewModel> screenViewModel_;
};

// The e-mail one-time code of the password kind: fetches the default address, has a code sent to
// it, and checks the six digits as soon as the last one is typed. The resend button is disabled
// while a resend is not allowed; a failed resend is offered again once the countdown has ended.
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

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHECK_VIEW_CONTROLLERS_H_
