// The security-question check of authentication (step kind 5).
// Built with the nib "SecurityQuestionAuthenticationViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class SecurityQuestionAuthenticationViewController : public BaseViewController {
 public:
  // SecurityQuestionAuthenticationViewController("SecurityQuestionAuthenticationViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_CONTROLLER_H_
