// The e-mail check of authentication (step kind 2): a one-time code sent to the applicant's
// e-mail address.
// Built with the nib "EmailAuthenticationViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class EmailAuthenticationViewController : public BaseViewController {
 public:
  // EmailAuthenticationViewController("EmailAuthenticationViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_EMAIL_AUTHENTICATION_VIEW_CONTROLLER_H_
