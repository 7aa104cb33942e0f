// The password screen of onboarding: the applicant chooses the account password and types it
// again. Built with the nib "PasswordViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class PasswordViewController : public BaseViewController {
 public:
  // PasswordViewController("PasswordViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_CONTROLLER_H_
