// The security-questions screen: the applicant picks questions and gives the answers. Scene
// "SecurityQuestionsViewController" of the storyboard "SecurityQuestionsStoryBoard".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class SecurityQuestionsViewController : public BaseViewController {
 public:
  SecurityQuestionsViewController() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_
