// The telecom regulator check screen, built with the nib "NTRACheckViewController" of the framework bundle; it runs
// the use case "NTRACheckUseCase" (see compliance_check_view_controller.h).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_NTRA_CHECK_NTRA_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_NTRA_CHECK_NTRA_CHECK_VIEW_CONTROLLER_H_

#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_view_controller.h"

namespace talvex {

class NTRACheckViewController final : public ComplianceCheckViewController {
 public:
  // NTRACheckViewController("NTRACheckViewController", frameworkBundle())
  NTRACheckViewController(std::optional<std::string> nibName,
                          std::shared_ptr<const platform::foundation::Bundle> bundle)
      : ComplianceCheckViewController(std::move(nibName), std::move(bundle), "NTRACheckUseCase") {}
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_NTRA_CHECK_NTRA_CHECK_VIEW_CONTROLLER_H_
