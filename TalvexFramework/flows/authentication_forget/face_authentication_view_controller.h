// The face check of authentication (step kind 1): a face capture matched against the applicant's.
// Built with the nib "FaceAuthenticationViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class FaceAuthenticationViewController : public BaseViewController {
 public:
  // FaceAuthenticationViewController("FaceAuthenticationViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_
