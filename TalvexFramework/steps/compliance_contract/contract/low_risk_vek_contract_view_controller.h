// The contract screen of the sign-contract mode: the contract section by section, signed with a
// one-time code. The splash screen pushes it when a sign-contract session has opened; it builds
// its own view model from the registry.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class LowRiskVekContractViewController : public BaseViewController {
 public:
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_LOW_RISK_VEK_CONTRACT_VIEW_CONTROLLER_H_
