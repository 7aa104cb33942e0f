/*
 * Keeps the navigation stack as this controller's children and routes every change (push, pop,
 * pop-to and set) through replaceStack. That diffs the old and new stacks, runs the containment
 * and appearance callbacks in a fixed order, and swaps the shown view. showTopView keeps only the
 * top child's view inside the container, once the container is loaded. An animated change only
 * marks the window as transitioning for kTransitionDuration; the stack itself changes at once.
 */
#include "platform/ui/navigation_controller.h"

#include <algorithm>
#include <cstdio>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/internal/appearance.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

bool contains(const std::vector<std::shared_ptr<UIViewController>>& list, const std::shared_ptr<UIViewController>& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

std::shared_ptr<UINavigationController> UINavigationController::make(const std::shared_ptr<UIViewController>& root) {
  auto nav = std::make_shared<UINavigationController>();
  if (root) nav->setViewControllers({root}, false);
  return nav;
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
  // The last child is the top; an empty stack gives null.
  return children().empty() ? nullptr : children().back();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
  if (auto presented = presentedViewController()) return presented;
  return topViewController();
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated) {
  dispatch::assertOnMainQueue();
  // Refuses null, a child of any container, a presented controller and the navigation controller
  // itself; each prints and leaves the stack unchanged.
  if (!controller || controller->parent() || controller->presentingViewController() ||
      controller.get() == static_cast<UIViewController*>(this)) {
    std::printf("Pushing %s, which is already in a container, is not supported\n",
                controller ? controller->className().c_str() : "nothing");
    return;
  }
  auto win = window();
  // Only pushes check the window's transition; pops go through even while one runs.
  if (win && win->isTransitioning()) {
    std::printf("Pushing %s while a transition is in progress is not supported\n", controller->className().c_str());
    return;
  }
  auto stack = children();
  stack.push_back(controller);
  replaceStack(std::move(stack), true);
  // The transition begins after the stack has changed.
  if (animated && win) win->beginTransition(kTransitionDuration);
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool animated) {
  dispatch::assertOnMainQueue();
  // With one screen left the root stays, and the result is null rather than the root.
  if (children().size() < 2) return nullptr;
  auto top = children().back();
  auto stack = children();
  stack.pop_back();
  replaceStack(std::move(stack), false);
  if (auto win = window(); animated && win) win->beginTransition(kTransitionDuration);
  return top;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewController(bool animated) {
  if (children().empty()) return {};
  return popToViewController(children().front(), animated);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const std::shared_ptr<UIViewController>& controller, bool animated) {
  dispatch::assertOnMainQueue();
  auto stack = children();
  auto it = std::find(stack.begin(), stack.end(), controller);
  if (it == stack.end()) {
    std::printf("Tried to pop to a view controller that is not in the stack\n");
    return {};
  }
  // Popped controllers come back bottom to top: stack A B C D popped to B returns C, D.
  std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack.end());
  // Popping to the top itself changes nothing and runs no callbacks.
  if (popped.empty()) return {};
  stack.erase(it + 1, stack.end());
  replaceStack(std::move(stack), false);
  if (auto win = window(); animated && win) win->beginTransition(kTransitionDuration);
  return popped;
}

void UINavigationController::setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& controllers,
                                                bool animated) {
  dispatch::assertOnMainQueue();
  std::vector<std::shared_ptr<UIViewController>> stack;
  for (const auto& c : controllers) {
    // Null entries, the navigation controller itself and later duplicates are dropped; the first
    // occurrence keeps its place.
    if (c && c.get() != static_cast<UIViewController*>(this) && !contains(stack, c)) stack.push_back(c);
  }
  const bool pushing = !children().empty() && !stack.empty() && !contains(children(), stack.back());
  replaceStack(std::move(stack), pushing);
}

void UINavigationController::replaceStack(std::vector<std::shared_ptr<UIViewController>> stack, bool pushing) {
  // The shared pointer that added children keep as their parent. shared_from_this needs this
  // controller owned by a shared_ptr.
  auto self = std::static_pointer_cast<UIViewController>(shared_from_this());
  const auto old = children();
  auto oldTop = topViewController();
  auto newTop = stack.empty() ? nullptr : stack.back();
  std::vector<std::shared_ptr<UIViewController>> added, removed;
  // added and removed compare by pointer, so a controller kept across the change gets no
  // containment callback, even when its position moved.
  for (const auto& c : stack) {
    if (!contains(old, c)) added.push_back(c);
  }
  for (const auto& c : old) {
    if (!contains(stack, c)) removed.push_back(c);
  }
  for (const auto& c : added) {
    // Reached through setViewControllers: a controller still in another container is first taken
    // out of it, with willMove(nullptr).
    if (c->parent()) {
      c->willMove(nullptr);
      c->removeFromParent();
    }
    c->willMove(self);
    AppearanceEngine::setMovingToParent(*c, true);
  }
  for (const auto& c : removed) {
    c->willMove(nullptr);
    AppearanceEngine::setMovingFromParent(*c, true);
  }
  // Appearance callbacks run only when the top changes while this controller is visible. The will
  // callbacks come before the stack and views change and the did callbacks after.
  const bool changesTop = oldTop != newTop && isVisible();
  if (changesTop) {
    AppearanceEngine::will(oldTop, false, true);
    AppearanceEngine::will(newTop, true, true);
  }
  // Parent links change only after the will callbacks, so those callbacks still see the old
  // parents.
  for (const auto& c : removed) c->parent_.reset();
  for (const auto& c : added) c->parent_ = self;
  children_ = std::move(stack);
  showTopView();
  // A removed controller's view leaves only this container, and only if it is still there.
  for (const auto& c : removed) {
    if (auto v = c->viewIfLoaded(); v && v->superview() == viewIfLoaded()) v->removeFromSuperview();
  }
  if (changesTop) {
    AppearanceEngine::did(oldTop, false, true);
    AppearanceEngine::did(newTop, true, true);
  }
  // didMove comes last, after the view swap and appearance callbacks, with the moving flags
  // cleared just before it.
  for (const auto& c : added) {
    AppearanceEngine::setMovingToParent(*c, false);
    c->didMove(self);
  }
  for (const auto& c : removed) {
    AppearanceEngine::setMovingFromParent(*c, false);
    c->didMove(nullptr);
  }
}

void UINavigationController::loadView() {
  // The container fills the screen; showTopView then installs the top child's view when children
  // were set before the view loaded.
  setView(std::make_shared<UIView>(UIScreen::bounds()));
  showTopView();
}

void UINavigationController::showTopView() {
  auto container = viewIfLoaded();
  // Without a loaded container nothing is installed yet; loadView does it later.
  if (!container) return;
  auto top = topViewController();
  for (const auto& c : children()) {
    if (c == top) continue;
    if (auto v = c->viewIfLoaded(); v && v->superview() == container) v->removeFromSuperview();
  }
  if (!top) return;
  // view() may load the top child's view. Its frame is set to the container's bounds only when it
  // is inserted.
  const auto& v = top->view();
  if (v->superview() != container) {
    v->setFrame(container->bounds());
    container->addSubview(v);
  }
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::shownChildren() const {
  // Only the top child is reported as shown; an empty stack reports none.
  if (auto top = topViewController()) return {top};
  return {};
}

}  // namespace platform::ui
