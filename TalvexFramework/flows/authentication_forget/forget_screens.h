// The forget flow's screens as the rest of the framework reaches them: their nibs, and the screen
// that follows the password check for each kind.
// Thread contract: registration is safe from any thread (once); screens are made on the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_SCREENS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_SCREENS_H_

#include <memory>

#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

// Registers the nibs of the forget flow's screens in the framework bundle; later calls do nothing.
void registerForgetScreens();

// The screen after an accepted password: the new device for `device`, the new location for
// `location`; none for the other kinds (nor when the nibs were not registered).
std::shared_ptr<BaseViewController> forgetViewController(TalvexForgetTypes kind);

// Pops the navigation stack of `screen` back to the steps list, animated. Nothing is reported.
void returnToForgetSteps(BaseViewController& screen);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_SCREENS_H_
