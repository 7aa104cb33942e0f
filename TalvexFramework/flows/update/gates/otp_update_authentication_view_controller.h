// The one-time-code gates of the update flow, e-mail and phone twins: the shared code form with the
// update requests for the picked item. The address the code went to is shown as the reply names
// it; a verified code opens the item's update screen; exit goes back to the hub.
// Nibs "EmailUpdateAuthenticationViewController" (resolves "AuthenticationConfigurationsViewModel",
// "VerifyUpdateAuthenticationEmailOtpUseCase", "SendUpdateAuthenticationEmailOtpUseCase") and
// "PhoneUpdateAuthenticationViewController" (resolves "VerifyUpdateAuthenticationPhoneOtpUseCase",
// "SendUpdateAuthenticationPhoneOtpUseCase").
// Thread contract: screens on the main queue; replies on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/checks/code_check_view_controller.h"
#include "TalvexFramework/flows/update/gates/otp_update_authentication_view_models.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace talvex {

class OtpUpdateAuthenticationViewController : public CodeCheckViewController, public UpdateGateViewController {
 public:
  // Outlets, set by the nib beside the form's: `addressLabel` is userEmailLbl or userPhoneLbl.
  std::weak_ptr<platform::ui::UILabel> addressLabel;
  std::weak_ptr<platform::ui::UIButton> exitButton;

  void viewDidLoad() override;

  // Back to the hub.
  void exitAction();

 protected:
  OtpUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                        std::shared_ptr<const platform::foundation::Bundle> bundle,
                                        std::shared_ptr<CodeCheckViewModel> model, std::string sentMessage);

  void checkPassed() override { navigateToUpdateStep(*this); }
  void codeSent(const std::string& destination) override;
  // The view model's copy of the picked item.
  virtual UpdateGateStep& gateStep() const = 0;
};

class EmailUpdateAuthenticationViewController final : public OtpUpdateAuthenticationViewController {
 public:
  EmailUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                          std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<EmailUpdateAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<EmailUpdateAuthenticationViewModel>(codeViewModel());
  }

 protected:
  UpdateGateStep& gateStep() const override { return *screenViewModel(); }
};

class PhoneUpdateAuthenticationViewController final : public OtpUpdateAuthenticationViewController {
 public:
  PhoneUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                          std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<PhoneUpdateAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<PhoneUpdateAuthenticationViewModel>(codeViewModel());
  }

 protected:
  UpdateGateStep& gateStep() const override { return *screenViewModel(); }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_OTP_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
