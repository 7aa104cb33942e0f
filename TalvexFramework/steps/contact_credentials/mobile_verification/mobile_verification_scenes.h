// Registers the phone step's three scenes in the framework bundle's storyboard
// "MobileVerificationStoryboard": "MobileNumberViewController", "MobileOtpVerificationViewController"
// and "ManageMobileNumbersViewController". Safe to call again.
// Thread contract: any thread (scenes are instantiated on the main queue).
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_SCENES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_SCENES_H_

namespace talvex {

void registerMobileVerificationScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_SCENES_H_
