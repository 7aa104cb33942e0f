/*
 * Checks the stack in the order viewControllers() lists it, finding the list by dynamic cast. It
 * stops at the first match, so if the list is in the stack twice, only the first one listed is
 * popped to.
 */
#include "TalvexFramework/flows/update/items/update_items_navigation.h"

#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

void returnToUpdateSteps(platform::ui::UIViewController& screen) {
  auto navigation = screen.navigationController();
  if (!navigation) return;
  for (const auto& shown : navigation->viewControllers()) {
    if (std::dynamic_pointer_cast<UpdateFeatureStepsViewController>(shown)) {
      navigation->popToViewController(shown, true);
      return;
    }
  }
}

}  // namespace talvex
