/*
 * Builds the update flow's security-question screen from the onboarding step's controller. Its
 * view model gets the shared app configurations and the registry's two update use cases. The two
 * endings are routed: an accepted submission shows the update success popup.
 */
#include "TalvexFramework/flows/update/items/update_security_questions_view_controller.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"

namespace talvex {

UpdateSecurityQuestionsViewController::UpdateSecurityQuestionsViewController()
    : SecurityQuestionsViewController(std::make_shared<UpdateSecurityQuestionsViewModel>(
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<GetUpdateSecuirtyQuestionsUseCase>("GetUpdateSecuirtyQuestionsUseCase"),
          DIContainer::shared().resolve<SubmitUpdateSecuirtyQuestionsUseCase>(
              "SubmitUpdateSecuirtyQuestionsUseCase"))) {}

void UpdateSecurityQuestionsViewController::questionsSubmitted() { showUpdateSuccessPopup(); }

// Leaving without questions only pops back to the hub, unlike a submission, which ends the update.
void UpdateSecurityQuestionsViewController::leaveWithoutQuestions() { popToUpdateFeatureSteps(*this); }

}  // namespace talvex
