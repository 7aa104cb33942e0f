// The anti money laundering check screen, built with the nib "AMLCheckViewController" of the framework bundle; it runs
// the use case "AMLCheckUseCase" (see compliance_check_view_controller.h).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_AML_CHECK_AML_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_AML_CHECK_AML_CHECK_VIEW_CONTROLLER_H_

#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_view_controller.h"

namespace talvex {

class AMLCheckViewController final : public ComplianceCheckViewController {
 public:
  // AMLCheckViewController("AMLCheckViewController", frameworkBundle())
  AMLCheckViewController(std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
      : ComplianceCheckViewController(std::move(nibName), std::move(bundle), "AMLCheckUseCase") {}
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_AML_CHECK_AML_CHECK_VIEW_CONTROLLER_H_
