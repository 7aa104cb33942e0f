// What the one-time-code screens have in common (the phone and e-mail steps' code screen, the
// contract's): the outlets of the code form, the six-slot code field ("otpField") placed in
// otpViewContainer, the countdown's texts, the tap that ends editing and the form that moves up
// while the keyboard shows. The screen derives from it beside its base screen and sets it up once
// its outlets are connected:
//
//   class SignContarctMobileOtpVerificationViewController final : public BaseViewController,
//                                                                 public CodeEntryForm {...};
//   setUpCodeForm(self, texts::otpSendTo());
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CODE_ENTRY_FORM_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CODE_ENTRY_FORM_H_

#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field_delegete.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view_controller.h"

namespace talvex {

class CodeEntryForm : public VadadOTPFieldDelegete {
 public:
  // Outlets, connected when the view loads.
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> messageSentLbl;
  std::weak_ptr<platform::ui::UILabel> otpNotReceivedLbl;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIView> otpViewContainer;
  std::weak_ptr<SecondsLoadingView> secondsLoadingView;
  std::weak_ptr<platform::ui::UILabel> secondsTxtLbl;
  std::weak_ptr<platform::ui::UIButton> resendLbl;

  // Whether every slot holds a digit.
  bool isOtpValid = false;
  // Whether a resend may be sent now.
  bool canResend = false;

  // The six-slot field, built at first use.
  const std::shared_ptr<VadadOTPField>& otpField();

  // VadadOTPFieldDelegete.
  void fieldIsVerified(bool isVerified) override { isOtpValid = isVerified; }

 protected:
  // Sets the countdown's texts and `sentTo` in messageSentLbl, makes a tap on `screen`'s view end
  // editing, places the field centred in otpViewContainer (32 points narrower than it, 70 high)
  // with `screen` hearing its digits, and moves scrollView up by 30 while the keyboard shows.
  void setUpCodeForm(const std::shared_ptr<platform::ui::UIViewController>& screen, const std::string& sentTo);

 private:
  std::shared_ptr<VadadOTPField> otpField_;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CODE_ENTRY_FORM_H_
