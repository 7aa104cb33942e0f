// The terms-and-conditions screen: shows the tenant's terms and records the applicant's
// agreement. Built with the nib "TermsAndConditionsViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class TermsAndConditionsViewController : public BaseViewController {
 public:
  // TermsAndConditionsViewController("TermsAndConditionsViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_CONTROLLER_H_
