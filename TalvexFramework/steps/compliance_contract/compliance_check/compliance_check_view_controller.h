// The screen of a compliance check (AML, CSO, NTRA): it has nothing to act on. The check goes out
// once its view has loaded, under the loader; a pass hands over to the onboarding step engine.
// A refusal shows an error popup without a close control: an AuthError offers "exit" alone, any
// other error "retry" (the check again, the loader still up) and "exit". "exit" reports the error's
// message to the host's talvexDidFail and closes the framework.
//
// Each check's screen is a subclass built over its nib of the framework bundle:
//
//   std::make_shared<AMLCheckViewController>("AMLCheckViewController", frameworkBundle())
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class ComplianceCheckViewController : public BaseViewController {
 public:
  // The view model runs the use case of the registry entry `useCaseKey` (missing: fatal trap).
  ComplianceCheckViewController(std::optional<std::string> nibName,
                                std::shared_ptr<const platform::foundation::Bundle> bundle, const char* useCaseKey);

  const std::shared_ptr<ComplianceCheckViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void bindError() override;

 private:
  void showCheckError(const std::shared_ptr<const TalvexError>& error);

  const std::shared_ptr<ComplianceCheckViewModel> screenViewModel_;
  const platform::reactive::PassthroughSubject<ComplianceCheckInput::Case> input_;
};

// Registers the nibs "AMLCheckViewController", "CSOCheckViewController" and
// "NTRACheckViewController" in the framework bundle (once; later calls change nothing).
void registerComplianceCheckNibs();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_VIEW_CONTROLLER_H_
