// The update flow's hub: the list of what the applicant may change. The splash screen pushes it
// when an update session has opened; it builds its own view model from the registry.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_UPDATE_FEATURE_STEPS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_UPDATE_FEATURE_STEPS_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class UpdateFeatureStepsViewController : public BaseViewController {
 public:
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_UPDATE_FEATURE_STEPS_VIEW_CONTROLLER_H_
