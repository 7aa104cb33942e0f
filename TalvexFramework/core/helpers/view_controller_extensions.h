// The framework's extensions of the platform's view controller: child containment for the host
// (add and remove; the framework itself calls neither) and the keyboard-closing action of screens.
// Thread contract: main queue only, like the controllers themselves.
#ifndef TALVEXFRAMEWORK_CORE_HELPERS_VIEW_CONTROLLER_EXTENSIONS_H_
#define TALVEXFRAMEWORK_CORE_HELPERS_VIEW_CONTROLLER_EXTENSIONS_H_

#include <functional>
#include <memory>

#include "platform/ui/view_controller.h"

namespace talvex {

// UIViewController.add(_:): makes `child` a child of `parent`, adds the child's view to the
// parent's view, turns its autoresizing-mask translation off, activates four constraints pinning its
// leading, trailing, top and bottom edges to the parent view's (constant 0, in that order), then
// tells the child it moved to the parent.
void add(platform::ui::UIViewController& parent, const std::shared_ptr<platform::ui::UIViewController>& child);

// UIViewController.remove(): for a controller with a parent, tells it that it will move to no
// parent, removes its view from its superview and removes it from the parent. Without a parent it
// does nothing.
void remove(platform::ui::UIViewController& controller);

// UIViewController.dismissKeyboard(): ends editing in the controller's view by force, so the first
// responder inside it resigns and the keyboard closes.
void dismissKeyboard(platform::ui::UIViewController& controller);

// The "dismissKeyboard" action for a tap recognizer on a screen's view:
//   tap->addAction(talvex::dismissKeyboardAction(screen));
// It holds the screen weakly and does nothing once the screen is gone.
std::function<void()> dismissKeyboardAction(const std::shared_ptr<platform::ui::UIViewController>& controller);

// Dismisses the framework screen `controller` belongs to, animated, once the transition running in
// its window has ended (at once when none runs). A flow end reached from a popup's button runs
// while the popup is still closing, and a second dismissal started then would be refused. Holds
// the controller weakly: nothing happens when it is gone by then.
void dismissAfterRunningTransition(const std::shared_ptr<platform::ui::UIViewController>& controller);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_HELPERS_VIEW_CONTROLLER_EXTENSIONS_H_
