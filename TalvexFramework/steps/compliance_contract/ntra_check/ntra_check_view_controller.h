// The telecom-regulator (NTRA) check screen. Built with the nib "NTRACheckViewController" of the
// framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_NTRA_CHECK_NTRA_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_NTRA_CHECK_NTRA_CHECK_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class NTRACheckViewController : public BaseViewController {
 public:
  // NTRACheckViewController("NTRACheckViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_NTRA_CHECK_NTRA_CHECK_VIEW_CONTROLLER_H_
