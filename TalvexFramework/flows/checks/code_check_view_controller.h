// The one-time-code form that the authentication flow's phone and e-mail steps and the update
// flow's code gates share: a code is asked for as the screen loads, the six-slot field verifies a
// complete code at once (or with the button), and the resend button asks for a new code once the
// 60-second countdown has ended, restarting it. The resend is disabled while it is not allowed; a
// send that fails offers it again once the running countdown has ended. What follows a verified
// code, and where the sent code went, is the flow's own.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_CODE_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_CODE_CHECK_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/checks/code_check_view_model.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/code_entry_form.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"

namespace talvex {

// The form's outlets (but its own resend button), the code field, `isOtpValid` and `canResend` are
// the code form's.
class CodeCheckViewController : public BaseViewController, public CodeEntryForm {
 public:
  // Outlet, set by the nib beside the form's: asks for a new code.
  std::weak_ptr<platform::ui::UIButton> resendButton;

  void viewDidLoad() override;
  void bind() override;

  // VadadOTPFieldDelegete: a complete code is stored in ASCII digits and verified at once.
  void didEnterLastDigit(const std::string& otp) override;

  // Verifies the code when every slot is filled; otherwise nothing.
  void submitButtonAction();
  // Asks for a new code when the countdown allows; otherwise nothing.
  void resendButtonAction();
  // Back to the previous screen.
  void editButtonAction();

 protected:
  CodeCheckViewController(std::optional<std::string> nibName,
                          std::shared_ptr<const platform::foundation::Bundle> bundle,
                          std::shared_ptr<CodeCheckViewModel> model, std::string sentMessage);

  // The code was verified: the flow moves on.
  virtual void checkPassed() = 0;
  // A code went to `destination` (as the reply names it).
  virtual void codeSent(const std::string& destination) { (void)destination; }

  const std::shared_ptr<CodeCheckViewModel>& codeViewModel() const { return screenViewModel_; }

 private:
  void handle(const CodeCheckViewModel::Output& output);
  void updateResendButton();

  const platform::reactive::PassthroughSubject<CodeCheckViewModel::Input> input_;
  const std::shared_ptr<CodeCheckViewModel> screenViewModel_;
  const std::string sentMessage_;
  bool countdownEnded_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_CODE_CHECK_VIEW_CONTROLLER_H_
