// The CSO whitelist check screen, built with the nib "CSOCheckViewController" of the framework bundle; it runs
// the use case "CsoCheckUseCase" (see compliance_check_view_controller.h).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CSO_CHECK_CSO_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CSO_CHECK_CSO_CHECK_VIEW_CONTROLLER_H_

#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_view_controller.h"

namespace talvex {

class CSOCheckViewController final : public ComplianceCheckViewController {
 public:
  // CSOCheckViewController("CSOCheckViewController", frameworkBundle())
  CSOCheckViewController(std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
      : ComplianceCheckViewController(std::move(nibName), std::move(bundle), "CsoCheckUseCase") {}
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CSO_CHECK_CSO_CHECK_VIEW_CONTROLLER_H_
