// Stand-in for UINavigationController: a stack of screens of which the top one is shown.
// Pushing and popping apply at once and run the appearance callbacks of the two screens involved
// (when the navigation controller is on screen): the leaving screen's viewWillDisappear, the
// arriving screen's viewWillAppear, then viewDidDisappear and viewDidAppear. Animated, they keep the
// window busy for the transition's duration (view_controller.h); a push requested while a
// transition runs in the window is refused with a printed warning, as on the phone.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_NAVIGATION_CONTROLLER_H_
#define PLATFORM_UI_NAVIGATION_CONTROLLER_H_

#include <memory>
#include <vector>

#include "platform/ui/view_controller.h"

namespace platform::ui {

class UINavigationController : public UIViewController {
 public:
  UINavigationController() = default;
  // Call setViewControllers({root}) after construction; make() does both.
  static std::shared_ptr<UINavigationController> make(const std::shared_ptr<UIViewController>& root);

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return children(); }
  std::shared_ptr<UIViewController> topViewController() const;
  // The presented controller over the top screen, or the top screen.
  std::shared_ptr<UIViewController> visibleViewController() const;

  // A controller already in a stack or a container, or a push while a transition runs in the
  // window, is refused (printed, nothing happens).
  void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
  // Null when only the root is left.
  std::shared_ptr<UIViewController> popViewController(bool animated);
  std::vector<std::shared_ptr<UIViewController>> popToRootViewController(bool animated);
  // Empty when `controller` is not in the stack.
  std::vector<std::shared_ptr<UIViewController>> popToViewController(
      const std::shared_ptr<UIViewController>& controller, bool animated);
  void setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& controllers, bool animated);

  bool isNavigationBarHidden() const { return navigationBarHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated) { navigationBarHidden_ = hidden; }

  void loadView() override;

 protected:
  std::vector<std::shared_ptr<UIViewController>> shownChildren() const override;

 private:
  // Replaces the stack; runs the callbacks of the old and new top screens.
  void replaceStack(std::vector<std::shared_ptr<UIViewController>> stack, bool pushing);
  void showTopView();
  bool navigationBarHidden_ = false;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_NAVIGATION_CONTROLLER_H_
