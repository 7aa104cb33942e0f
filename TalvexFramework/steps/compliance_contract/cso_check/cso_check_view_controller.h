// The civil-registry (CSO) check screen. Built with the nib "CSOCheckViewController" of the
// framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CSO_CHECK_CSO_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CSO_CHECK_CSO_CHECK_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class CSOCheckViewController : public BaseViewController {
 public:
  // CSOCheckViewController("CSOCheckViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CSO_CHECK_CSO_CHECK_VIEW_CONTROLLER_H_
