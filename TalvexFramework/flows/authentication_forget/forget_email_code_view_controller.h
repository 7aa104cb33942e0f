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

#include "TalvexFramework/flows/authentication_forget/forget_email_code_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/code_entry_form.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

// The form's outlets (but its own resend button), the code field, `isOtpValid` and `canResend` are
// the code form's.
class EmailForgetAuthenticationViewController final : public BaseViewController, public CodeEntryForm {
 public:
  EmailForgetAuthenticationViewController(std::optional<std::string> nibName,
                                          std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::weak_ptr<platform::ui::UIButton> resendButton;
  std::weak_ptr<platform::ui::UILabel> userEmailLbl;
  std::weak_ptr<TalvexWhiteButton> exitButton;
  std::weak_ptr<platform::ui::UIButton> editButton;
  std::optional<TalvexForgetTypes> forgetStep;

  const std::shared_ptr<EmailForgetAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void submitButtonAction();
  void resendButtonAction();
  void exitAction();
  void editButtonAction();
  void dismissKeyboard();

  void didEnterLastDigit(const std::string& otp) override;

 private:
  void handle(const EmailForgetOutput::Type& output);
  // The countdown's tick: at 0 the resend is allowed again.
  void resendUnlock(bool countdownEnded);

  platform::reactive::PassthroughSubject<EmailForgetInput::Type> input_;
  std::shared_ptr<EmailForgetAuthenticationViewModel> screenViewModel_;
  // The running countdown has reached 0 (a resend that fails may then be offered again at once).
  bool countdownEnded_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_EMAIL_CODE_VIEW_CONTROLLER_H_
