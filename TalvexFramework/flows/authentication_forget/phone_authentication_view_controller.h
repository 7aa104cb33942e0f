// The phone check of authentication (step kind 3): a one-time code sent to the applicant's
// phone.
// Built with the nib "PhoneAuthenticationViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PHONE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PHONE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class PhoneAuthenticationViewController : public BaseViewController {
 public:
  // PhoneAuthenticationViewController("PhoneAuthenticationViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PHONE_AUTHENTICATION_VIEW_CONTROLLER_H_
