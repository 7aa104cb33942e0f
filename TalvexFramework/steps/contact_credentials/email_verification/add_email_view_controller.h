// The e-mail entry screen: the first screen of the e-mail one-time-code step, where the applicant
// types an e-mail address to be verified. Scene "AddEmailViewController" of the storyboard
// "EmailVerificationStoryBoard".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class AddEmailViewController : public BaseViewController {
 public:
  AddEmailViewController() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_CONTROLLER_H_
