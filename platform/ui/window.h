// Stand-in for UIWindow: the root of a view tree, host of a root view controller and of the
// controllers presented over it, and keeper of that tree's first responder.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_WINDOW_H_
#define PLATFORM_UI_WINDOW_H_

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/screen.h"
#include "platform/ui/view.h"

namespace platform::ui {

class UIViewController;

class UIWindow : public UIView {
 public:
  explicit UIWindow(CGRect frame = UIScreen::bounds()) : UIView(frame) {}

  std::shared_ptr<UIViewController> rootViewController() const { return root_; }
  // Installs the controller's view below any presented ones; when the window is visible the old
  // root disappears and the new one appears.
  void setRootViewController(const std::shared_ptr<UIViewController>& controller);
  // Shows the window, makes it the key window and lets its root controller appear.
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  bool isVisible() const { return visible_; }
  static std::shared_ptr<UIWindow> keyWindow();
  // Visible windows alive now, in the order they were shown.
  static std::vector<std::shared_ptr<UIWindow>> visibleWindows();

  std::shared_ptr<UIResponder> firstResponder() const { return firstResponder_.lock(); }
  // The controller on top: the last one presented over the root, or the root.
  std::shared_ptr<UIViewController> topViewController() const;

  std::shared_ptr<UIWindow> window() const override;

  // Posts the display pass (view.h) to the main queue unless one is already waiting.
  void scheduleDisplayPass();

  // Animated transitions (presentations, dismissals, pushes, pops) running in this window. Each
  // takes `seconds` on the main clock; then `completion` runs, after the count has dropped, and
  // when no transition is left the work waiting for that runs too (afterTransitions()).
  bool isTransitioning() const { return transitions_ > 0; }
  void beginTransition(double seconds, std::function<void()> completion = nullptr);
  // Runs `work` on the main queue once no transition runs in this window (at once when none does).
  void afterTransitions(std::function<void()> work);

 private:
  friend class UIResponder;
  std::shared_ptr<UIViewController> root_;
  std::weak_ptr<UIResponder> firstResponder_;
  bool visible_ = false;
  bool displayPassPending_ = false;
  int transitions_ = 0;
  std::vector<std::function<void()>> afterTransitions_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_WINDOW_H_
