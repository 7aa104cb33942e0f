// Registers the e-mail step's three scenes in the framework bundle's storyboard
// "EmailVerificationStoryBoard": "AddEmailViewController", "EmailOtpVerificationViewController"
// and "ManageEmailsViewController". Safe to call again.
// Thread contract: any thread (scenes are instantiated on the main queue).
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_SCENES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_SCENES_H_

namespace talvex {

void registerEmailVerificationScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_SCENES_H_
