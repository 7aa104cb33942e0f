// Leaving an update item: back to the update steps list, with no report to the host.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_NAVIGATION_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_NAVIGATION_H_

#include "platform/ui/view_controller.h"

namespace talvex {

// Pops `screen`'s navigation stack back to the UpdateFeatureStepsViewController in it, animated;
// nothing happens without a navigation controller or without the list in its stack.
void returnToUpdateSteps(platform::ui::UIViewController& screen);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_NAVIGATION_H_
