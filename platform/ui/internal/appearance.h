// The appearance callbacks of a controller and the children shown with it, container first.
// will() moves a controller to appearing/disappearing and calls viewWill*; did() completes the
// move and calls viewDid*. A controller already in the requested state is skipped.
#ifndef PLATFORM_UI_INTERNAL_APPEARANCE_H_
#define PLATFORM_UI_INTERNAL_APPEARANCE_H_

#include <memory>

namespace platform::ui {

class UIViewController;

struct AppearanceEngine {
  static void will(const std::shared_ptr<UIViewController>& controller, bool appearing, bool animated);
  static void did(const std::shared_ptr<UIViewController>& controller, bool appearing, bool animated);
  // A child controller whose view enters or leaves the window while its parent is on screen
  // appears or disappears with it (the platform's automatic forwarding).
  static void followWindow(const std::shared_ptr<UIViewController>& child);
  static void setMovingToParent(UIViewController& controller, bool moving);
  static void setMovingFromParent(UIViewController& controller, bool moving);
};

// How long an animated transition takes on the main clock before its completion runs.
inline constexpr double kTransitionDuration = 0.35;

}  // namespace platform::ui

#endif  // PLATFORM_UI_INTERNAL_APPEARANCE_H_
