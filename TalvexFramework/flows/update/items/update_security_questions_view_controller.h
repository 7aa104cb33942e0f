// The update flow's security-question item: the onboarding step's screen (question picker,
// progress dots, answer field; three answers sent in one call) over the update flow's calls. A
// submission the gateway takes ends the update with the update success popup; "exit" on the
// unusable-list popup goes back to the update hub with nothing reported.
// Built with the nib "UpdateSecurityQuestionsViewController" of the framework bundle; the
// registry gives "SubmitUpdateSecuirtyQuestionsUseCase" and "GetUpdateSecuirtyQuestionsUseCase".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_

#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_view_controller.h"

namespace talvex {

using UpdateSecurityQuestionsViewModel = SecurityQuestionsViewModel;

class UpdateSecurityQuestionsViewController final : public SecurityQuestionsViewController {
 public:
  UpdateSecurityQuestionsViewController();

 protected:
  void questionsSubmitted() override;
  void leaveWithoutQuestions() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_SECURITY_QUESTIONS_VIEW_CONTROLLER_H_
