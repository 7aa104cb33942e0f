// The anti-money-laundering check screen. Built with the nib "AMLCheckViewController" of the
// framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_AML_CHECK_AML_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_AML_CHECK_AML_CHECK_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class AMLCheckViewController : public BaseViewController {
 public:
  // AMLCheckViewController("AMLCheckViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_AML_CHECK_AML_CHECK_VIEW_CONTROLLER_H_
