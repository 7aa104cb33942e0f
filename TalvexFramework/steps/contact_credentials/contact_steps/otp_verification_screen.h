// The one-time-code screen of the phone and e-mail steps, in one shape for both: the six-slot
// code field (the code is checked as soon as the sixth digit is typed, or again with the submit
// button), the 60-second countdown that gates the resend, the edit button back to the entry
// screen, and two variants:
// - the first number or address: the lower button resends the code once the countdown has ended;
// - a further one, added from the verified list: the lower button is "skip", which pushes a new
//   verified list without checking the code, and the separate resend control shows once the
//   countdown has ended.
// A successful check pushes the step's verified list. Taps while a request runs are ignored; a code
// completed while a check runs is kept for the next submit. The resend control is disabled while a
// resend is not allowed; a failed resend is offered again once the countdown has ended.
//
// Thread contract: main queue only; the view model's outputs are received on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_OTP_VERIFICATION_SCREEN_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_OTP_VERIFICATION_SCREEN_H_

#include <memory>
#include <string>

#include "TalvexFramework/steps/contact_credentials/contact_steps/code_entry_form.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/otp_verification_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace talvex {

// canResend: the countdown has ended and no resend is pending.
class OtpVerificationScreen : public BaseViewController, public CodeEntryForm {
 public:
  // Outlets beside the code form's, connected when the view loads.
  std::weak_ptr<platform::ui::UIButton> editButton;
  std::weak_ptr<platform::ui::UIButton> resendButton;

  const std::shared_ptr<OtpVerificationViewModel>& otpViewModel() const { return screenViewModel_; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;

  // VadadOTPFieldDelegete.
  void didEnterLastDigit(const std::string& otp) override;

  // Actions.
  void submitButtonAction();
  void resendButtonAction();
  void resendAction();
  void editButtonAction();

 protected:
  explicit OtpVerificationScreen(std::shared_ptr<OtpVerificationViewModel> viewModel);

  // The variant: true when a further number or address is being added.
  virtual bool isAddingAnother() const = 0;
  // Builds and places the label that shows where the code went (the step's own outlet).
  virtual std::shared_ptr<platform::ui::UILabel> makeTargetLabel() = 0;
  // The text of "otpSendTo" or "emailOtpSendTo".
  virtual std::string sentToText() const = 0;
  // Pushes a new verified list of the step.
  virtual void pushVerifiedList() = 0;
  // Styles the controls the two steps style differently (colours, corner radius).
  virtual void styleStepControls() {}
  // Whether the screen may send a check or a resend at all.
  virtual bool canSendRequests() const { return true; }

 private:
  void setupUI();
  void resendUnlock(bool finished);
  void resend();
  void handle(const OtpVerificationViewModel::Output& output);

  const std::shared_ptr<OtpVerificationViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<OtpVerificationViewModel::Input> input_;
  // The running countdown has reached 0 (a resend that fails may then be offered again at once).
  bool countdownEnded_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_OTP_VERIFICATION_SCREEN_H_
