/*
 * Keeps window state: a process-wide weak key window and list of shown windows, each window's root
 * controller with its appearance calls, and per-window counters for display passes and
 * transitions. A root change is bracketed as will for both controllers, then the view swap, then
 * did for both, and only while the window is visible. Deferred work goes through the main queue
 * and holds the window weakly, so a window can go before it runs.
 */
#include "platform/ui/window.h"

#include <algorithm>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/internal/appearance.h"
#include "platform/ui/view_controller.h"

namespace platform::ui {
namespace {

// Weak, so these never keep a window alive; expired entries are pruned each time a window is first
// shown.
std::weak_ptr<UIWindow> keyWindow_;
std::vector<std::weak_ptr<UIWindow>> shownWindows;

}  // namespace

void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& controller) {
  dispatch::assertOnMainQueue();
  auto old = root_;
  // Setting the same controller again does nothing, so no appearance calls repeat.
  if (old == controller) return;
  if (visible_) {
    AppearanceEngine::will(old, false, false);
    AppearanceEngine::will(controller, true, false);
  }
  if (old && old->viewIfLoaded()) old->viewIfLoaded()->removeFromSuperview();
  root_ = controller;
  if (controller) {
    const auto& view = controller->view();
    view->setFrame(bounds());
    // Index 0 puts the root's view beneath every other subview, including the views of presented
    // controllers.
    insertSubview(view, 0);
  }
  if (visible_) {
    AppearanceEngine::did(old, false, false);
    AppearanceEngine::did(controller, true, false);
  }
}

void UIWindow::makeKeyAndVisible() {
  dispatch::assertOnMainQueue();
  auto self = std::static_pointer_cast<UIWindow>(shared_from_this());
  setHidden(false);
  keyWindow_ = self;
  // Only the first call adds the window to shownWindows and lets the root appear; later calls only
  // make it key again.
  if (!visible_) {
    visible_ = true;
    std::erase_if(shownWindows, [](const auto& w) { return w.expired(); });
    shownWindows.push_back(self);
    AppearanceEngine::will(root_, true, false);
    AppearanceEngine::did(root_, true, false);
  }
}

bool UIWindow::isKeyWindow() const { return keyWindow_.lock().get() == this; }

std::shared_ptr<UIWindow> UIWindow::keyWindow() { return keyWindow_.lock(); }

std::vector<std::shared_ptr<UIWindow>> UIWindow::visibleWindows() {
  std::vector<std::shared_ptr<UIWindow>> windows;
  for (const auto& w : shownWindows) {
    if (auto window = w.lock(); window && window->visible_) windows.push_back(window);
  }
  return windows;
}

std::shared_ptr<UIViewController> UIWindow::topViewController() const {
  auto top = root_;
  while (top && top->presentedViewController()) top = top->presentedViewController();
  return top;
}

void UIWindow::scheduleDisplayPass() {
  // Coalesces: however many calls come before the pass runs, only one block is posted.
  if (displayPassPending_) return;
  displayPassPending_ = true;
  std::weak_ptr<UIWindow> weak = std::static_pointer_cast<UIWindow>(shared_from_this());
  dispatch::DispatchQueue::main()->async([weak] {
    if (auto self = weak.lock()) {
      // Cleared before displayIfNeeded, so a pass requested during it schedules another.
      self->displayPassPending_ = false;
      self->displayIfNeeded();
    }
  });
}

void UIWindow::beginTransition(double seconds, std::function<void()> completion) {
  dispatch::assertOnMainQueue();
  ++transitions_;
  std::weak_ptr<UIWindow> weak = std::static_pointer_cast<UIWindow>(shared_from_this());
  dispatch::DispatchQueue::main()->asyncAfter(
      dispatch::timeInterval(seconds), [weak, completion = std::move(completion)] {
        std::vector<std::function<void()>> waiting;
        // The count is decremented only while above zero. Only the transition that brings it to
        // zero takes the waiting work, which then runs after that transition's own completion.
        if (auto self = weak.lock(); self && self->transitions_ > 0 && --self->transitions_ == 0) {
          // The waiting work is taken out of the window before any of it runs, so the list starts
          // empty again even if a callback begins a new transition.
          waiting.swap(self->afterTransitions_);
        }
        if (completion) completion();
        for (const auto& work : waiting) work();
      });
}

void UIWindow::afterTransitions(std::function<void()> work) {
  dispatch::assertOnMainQueue();
  if (!work) return;
  if (transitions_ > 0) {
    afterTransitions_.push_back(std::move(work));
  } else {
    // Even with no transition the work is posted rather than run inline, so it never runs inside
    // afterTransitions().
    dispatch::DispatchQueue::main()->async(std::move(work));
  }
}

std::shared_ptr<UIWindow> UIWindow::window() const {
  // The window answers with itself. const_pointer_cast is needed because shared_from_this() on a
  // const object yields a pointer to const.
  return std::static_pointer_cast<UIWindow>(std::const_pointer_cast<UIResponder>(shared_from_this()));
}

}  // namespace platform::ui
