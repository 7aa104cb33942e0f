// The first screens of the onboarding steps, as the step engine opens them (internal to the
// engine): by scene identifier or nib name through the step screen registry
// (step_screen_registry.h), where the application's module list registers the module screens.
// A screen that this build does not provide is reported as missing instead of trapping, so the
// engine can tell the applicant.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_ENGINE_INTERNAL_STEP_SCREENS_H_
#define TALVEXFRAMEWORK_ENGINE_INTERNAL_STEP_SCREENS_H_

#include <memory>
#include <optional>
#include <vector>

#include "TalvexFramework/core/config/talvex_forced_document_type.h"
#include "TalvexFramework/core/steps/step_model.h"
#include "platform/ui/view_controller.h"

namespace talvex::internal {

struct StepScreens {
  // In push order; empty when the step shows no screen.
  std::vector<std::shared_ptr<platform::ui::UIViewController>> screens;
  // A screen that the step needs is not registered in this build; `screens` is then empty.
  bool missing = false;
};

// The screens of a step of type `type`. A personal-confirmation step gives one screen per known
// document setting of `step` (none for translateNationalID); the setting nationalIdOrPassport
// follows `forcedDocument`. saveMobileDevice gives none.
StepScreens buildStepScreens(StepType type, const StepModel& step,
                             std::optional<TalvexForcedDocumentType> forcedDocument);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_ENGINE_INTERNAL_STEP_SCREENS_H_
