// Stand-in for UIViewController: a screen with a lazily loaded view, the appearance lifecycle,
// child containment, modal presentation and dismissal, and traits.
//
// Lifecycle: the first access to view() runs loadView() then viewDidLoad(), exactly once. When the
// controller comes on screen (window root, push, presentation) it gets viewWillAppear then
// viewDidAppear; when it leaves, viewWillDisappear then viewDidDisappear. A container's callbacks
// run before those of its shown children. The transitions apply at once (animated or not); the
// completion handlers of present() and dismiss() run afterwards on the main queue, after the
// transition's duration on the main clock when animated. An animated transition keeps its window
// busy for that time (UIWindow::isTransitioning()): touches do not reach its controls, and a
// dismissal requested meanwhile is refused with a printed warning, as on the phone; work that must
// follow the running transition waits for it through transitionCoordinator().
//
// Presentation: a controller is presented by the outermost container of the presenting screen (a
// screen inside a navigation controller presents through that navigation controller), and the
// presented controller's view goes on top of the window. Only full-screen styles hide the presenter,
// which then disappears and later re-appears. dismiss() on a controller that presents something
// closes what it presents; on a presented controller, or any screen inside one, it closes that
// presented controller (and everything above it).
//
// Thread contract: main queue only (checked in debug builds). Parents, presenters and windows are
// referenced weakly, children and presented controllers strongly.
#ifndef PLATFORM_UI_VIEW_CONTROLLER_H_
#define PLATFORM_UI_VIEW_CONTROLLER_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/navigation_item.h"
#include "platform/ui/responder.h"
#include "platform/ui/trait_collection.h"
#include "platform/ui/view.h"

namespace platform::foundation {
class Bundle;
}

namespace platform::ui {

class UINavigationController;

// Stand-in for the coordinator of the animated transition running in a window.
class UIViewControllerTransitionCoordinator {
 public:
  explicit UIViewControllerTransitionCoordinator(std::weak_ptr<UIWindow> window) : window_(std::move(window)) {}
  // animate(alongsideTransition:completion:): `alongside` runs at once (the stand-in draws no
  // frames); `completion` runs on the main queue once the window's transitions have ended.
  void animate(const std::function<void()>& alongside, std::function<void()> completion);

 private:
  std::weak_ptr<UIWindow> window_;
};

enum class UIModalPresentationStyle {
  automatic,
  fullScreen,
  pageSheet,
  formSheet,
  currentContext,
  custom,
  overFullScreen,
  overCurrentContext,
  popover,
  none
};
enum class UIModalTransitionStyle { coverVertical, flipHorizontal, crossDissolve, partialCurl };

class UIViewController : public UIResponder {
 public:
  UIViewController() = default;
  // A controller whose view comes from the nib `nibName` of `bundle` (nib.h).
  UIViewController(std::optional<std::string> nibName, std::shared_ptr<const foundation::Bundle> bundle);
  ~UIViewController() override;

  // The root view, loaded on first access.
  const std::shared_ptr<UIView>& view();
  std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { (void)view(); }
  // Sets the root view (what loadView() overrides do).
  void setView(std::shared_ptr<UIView> view);
  const std::optional<std::string>& nibName() const { return nibName_; }
  const std::shared_ptr<const foundation::Bundle>& nibBundle() const { return nibBundle_; }

  // Lifecycle hooks. loadView() loads the nib when one is named, else makes a plain view of the
  // screen's size.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) {}
  virtual void viewDidAppear(bool animated) {}
  virtual void viewWillDisappear(bool animated) {}
  virtual void viewDidDisappear(bool animated) {}

  std::optional<std::string> title;
  UINavigationItem& navigationItem() { return navigationItem_; }
  // True between viewWillAppear and viewWillDisappear.
  bool isVisible() const { return appearance_ == Appearance::appearing || appearance_ == Appearance::appeared; }

  // Child containment.
  std::shared_ptr<UIViewController> parent() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
  // Calls willMove(toParent: this) on the child; the caller adds the child's view and then calls
  // child->didMove(toParent: this). While the parent is on screen, a child appears when its view
  // enters the window and disappears when the view leaves it.
  void addChild(const std::shared_ptr<UIViewController>& child);
  // Detaches from the parent and calls didMove(toParent: null); callers call willMove(null) first.
  void removeFromParent();
  virtual void willMove(const std::shared_ptr<UIViewController>& toParent) {}
  virtual void didMove(const std::shared_ptr<UIViewController>& toParent) {}
  // The nearest navigation controller among this controller and its ancestors' parents.
  std::shared_ptr<UINavigationController> navigationController() const;
  bool isMovingToParent() const { return movingToParent_; }
  bool isMovingFromParent() const { return movingFromParent_; }

  // Presentation.
  UIModalPresentationStyle modalPresentationStyle = UIModalPresentationStyle::automatic;
  UIModalTransitionStyle modalTransitionStyle = UIModalTransitionStyle::coverVertical;
  void present(const std::shared_ptr<UIViewController>& controller, bool animated,
               std::function<void()> completion = nullptr);
  // With nothing to dismiss, nothing happens and the completion does not run.
  void dismiss(bool animated, std::function<void()> completion = nullptr);
  // What this controller (or its outermost container) presents, and who presented it (or its
  // outermost container).
  std::shared_ptr<UIViewController> presentedViewController() const;
  std::shared_ptr<UIViewController> presentingViewController() const;
  bool isBeingPresented() const;
  // True while this controller itself is being dismissed (during its viewWillDisappear and
  // viewDidDisappear); a screen inside a dismissed navigation controller asks that controller.
  bool isBeingDismissed() const;
  // Observers run on the main queue once this controller has been dismissed (after its
  // viewDidDisappear). The framework watches its own navigation controller with this.
  void addDismissObserver(std::function<void()> observer) { dismissObservers_.push_back(std::move(observer)); }
  // Observers run within the dismissal that closes this controller, before dismiss() returns
  // (after the viewDidDisappear calls): for what has to be done however the close comes about,
  // even when nothing runs after it.
  void addClosingObserver(std::function<void()> observer) { closingObservers_.push_back(std::move(observer)); }
  // The coordinator of the animated transition running in this controller's window, or null when
  // none runs.
  std::shared_ptr<UIViewControllerTransitionCoordinator> transitionCoordinator() const;

  // Traits.
  UIUserInterfaceStyle overrideUserInterfaceStyle() const { return overrideStyle_; }
  void setOverrideUserInterfaceStyle(UIUserInterfaceStyle style);
  virtual UITraitCollection traitCollection() const;
  virtual void traitCollectionDidChange(const std::optional<UITraitCollection>& previous) {}

  // The window of the view (null when not on screen).
  std::shared_ptr<UIWindow> window() const;
  std::shared_ptr<UIResponder> next() const override;
  std::string className() const;

  template <class T>
  std::shared_ptr<T> sharedAs() {
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }

 protected:
  // The children shown with this controller, whose appearance follows it: by default every child
  // whose view is inside this controller's view; a navigation controller shows its top only.
  virtual std::vector<std::shared_ptr<UIViewController>> shownChildren() const;

 private:
  friend class UINavigationController;
  friend class UIWindow;
  friend struct AppearanceEngine;
  enum class Appearance { disappeared, appearing, appeared, disappearing };

  std::shared_ptr<UIViewController> outermost();
  void finishDismissal(std::vector<std::shared_ptr<UIViewController>> closing, bool animated,
                       const std::shared_ptr<UIWindow>& window, std::function<void()> completion);

  std::shared_ptr<UIView> view_;
  bool loadingView_ = false;
  std::optional<std::string> nibName_;
  std::shared_ptr<const foundation::Bundle> nibBundle_;
  UINavigationItem navigationItem_;
  Appearance appearance_ = Appearance::disappeared;
  std::weak_ptr<UIViewController> parent_;
  std::vector<std::shared_ptr<UIViewController>> children_;
  bool movingToParent_ = false;
  bool movingFromParent_ = false;
  std::shared_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  std::vector<std::function<void()>> dismissObservers_;
  std::vector<std::function<void()>> closingObservers_;
  UIUserInterfaceStyle overrideStyle_ = UIUserInterfaceStyle::unspecified;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_VIEW_CONTROLLER_H_
