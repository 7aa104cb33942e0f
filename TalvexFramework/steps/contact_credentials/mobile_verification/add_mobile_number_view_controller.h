// The phone entry screen: the first screen of the phone one-time-code step, where the applicant
// types a phone number to be verified. Scene "MobileNumberViewController" of the storyboard
// "MobileVerificationStoryboard".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class AddMobileNumberViewController : public BaseViewController {
 public:
  AddMobileNumberViewController() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
