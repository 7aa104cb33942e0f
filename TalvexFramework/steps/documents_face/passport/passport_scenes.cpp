/*
 * Registers the two passport scene factories under the framework bundle's "PersonalConfirmation"
 * storyboard name. Each factory returns a fresh controller, so the pre-scan screen resolves its
 * use case and shared data from the registry when it is instantiated.
 */
#include "TalvexFramework/steps/documents_face/passport/passport_scenes.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/documents_face/passport/passport_data_view_conntroller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

void registerPassportScenes() {
  auto bundle = frameworkBundle();
  // Without the framework bundle neither scene is registered.
  if (!bundle) return;
  ui::UIStoryboard::registerScene(kPersonalConfirmationStoryboardName, bundle.get(), "PassportPreScanViewController",
                                  [] { return std::make_shared<PassportPreScanViewController>(); });
  ui::UIStoryboard::registerScene(kPersonalConfirmationStoryboardName, bundle.get(), "PassportDataViewConntroller",
                                  [] { return std::make_shared<PassportDataViewConntroller>(); });
}

}  // namespace talvex
