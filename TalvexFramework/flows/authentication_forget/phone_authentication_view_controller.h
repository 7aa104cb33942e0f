// The phone check of authentication (step kind 3): a one-time code sent to the applicant's
// phone, on the shared code form; a verified code moves the engine on. Built with the nib
// "PhoneAuthenticationViewController" of the framework bundle; it resolves
// "AuthenticationConfigurationsViewModel", "VerifyAuthenticationPhoneOtpUseCase" and
// "SendAuthenticationPhoneOtpUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PHONE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PHONE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/otp_authentication_view_model.h"
#include "TalvexFramework/flows/checks/code_check_view_controller.h"

namespace talvex {

class PhoneAuthenticationViewController final : public CodeCheckViewController {
 public:
  // PhoneAuthenticationViewController("PhoneAuthenticationViewController", frameworkBundle())
  PhoneAuthenticationViewController(std::optional<std::string> nibName,
                                    std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<PhoneAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<PhoneAuthenticationViewModel>(codeViewModel());
  }

 protected:
  void checkPassed() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PHONE_AUTHENTICATION_VIEW_CONTROLLER_H_
