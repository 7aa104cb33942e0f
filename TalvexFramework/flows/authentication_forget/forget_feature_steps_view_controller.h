// The forget flow's list of steps. The base screen returns to it when a forget step succeeds.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/forget_flow_return.h"

namespace talvex {

class ForgetFeatureStepsViewController : public BaseViewController, public ForgetFlowReturnScreen {
 public:
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_CONTROLLER_H_
