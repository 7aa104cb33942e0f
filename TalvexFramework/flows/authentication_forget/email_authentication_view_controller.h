// The e-mail check of authentication (step kind 2): a one-time code sent to the applicant's
// e-mail address. Built with the nib "EmailAuthenticationViewController" of the framework bundle;
// it resolves "AuthenticationConfigurationsViewModel", "VerifyAuthenticationEmailOtpUseCase" and
// "SendAuthenticationEmailOtpUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_

#include "TalvexFramework/flows/authentication_forget/otp_authentication_view_controller.h"

namespace talvex {

class EmailAuthenticationViewController : public OtpAuthenticationViewController {
 public:
  // EmailAuthenticationViewController("EmailAuthenticationViewController", frameworkBundle())
  EmailAuthenticationViewController(std::optional<std::string> nibName,
                                    std::shared_ptr<const platform::foundation::Bundle> bundle);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_
