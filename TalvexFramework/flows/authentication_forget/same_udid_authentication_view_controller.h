// The same-device check of authentication (step kind 7).
// Built with the nib "SameUDIDAuthenticationViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class SameUDIDAuthenticationViewController : public BaseViewController {
 public:
  // SameUDIDAuthenticationViewController("SameUDIDAuthenticationViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_
