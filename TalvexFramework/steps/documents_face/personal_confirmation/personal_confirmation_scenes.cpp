/*
 * Registers the scene factories for the "PersonalConfirmation" storyboard of the framework bundle,
 * so that later instantiation by scene name can build these controllers. Each entry links a scene
 * name to a factory that creates a new controller.
 */
#include "TalvexFramework/steps/documents_face/personal_confirmation/personal_confirmation_scenes.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/documents_face/national_id/back_national_id_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/front_national_id_data_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/personal_confirmation/national_id_or_passport_view_controller.h"
#include "platform/ui/storyboard.h"

namespace talvex {

// Each factory returns a new controller every time the scene is instantiated. Its view model and
// use case are set up in the controller's own constructor, not here.
void registerPersonalConfirmationScenes() {
  namespace ui = platform::ui;
  // All four scenes are registered under the same storyboard name and the same framework bundle.
  auto bundle = frameworkBundle();
  // The scene name must match the identifier that is used to open this screen.
  ui::UIStoryboard::registerScene(kPersonalConfirmationStoryboardName, bundle.get(),
                                  "NationalIdOrPassportViewController",
                                  [] { return std::make_shared<NationalIdOrPassportViewController>(); });
  ui::UIStoryboard::registerScene(kPersonalConfirmationStoryboardName, bundle.get(), "NationalIdPreScanViewController",
                                  [] { return std::make_shared<NationalIdPreScanViewController>(); });
  ui::UIStoryboard::registerScene(kPersonalConfirmationStoryboardName, bundle.get(),
                                  "FrontNationalIdDataViewController",
                                  [] { return std::make_shared<FrontNationalIdDataViewController>(); });
  ui::UIStoryboard::registerScene(kPersonalConfirmationStoryboardName, bundle.get(), "BackNationalIdViewController",
                                  [] { return std::make_shared<BackNationalIdViewController>(); });
}

}  // namespace talvex
