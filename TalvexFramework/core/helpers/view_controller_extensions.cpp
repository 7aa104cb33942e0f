/*
 * Free functions acting as view controller extensions: they add a child controller with its view
 * pinned edge to edge, remove it, close the keyboard, and dismiss a screen after a transition. The
 * closures handed to the platform hold controllers weakly, so a callback never keeps a screen
 * alive.
 */
#include "TalvexFramework/core/helpers/view_controller_extensions.h"

namespace talvex {

using platform::ui::NSLayoutConstraint;
using platform::ui::UIViewController;

void add(UIViewController& parent, const std::shared_ptr<UIViewController>& child) {
  parent.addChild(child);
  const auto& parentView = parent.view();
  const auto& childView = child->view();
  parentView->addSubview(childView);
  childView->translatesAutoresizingMaskIntoConstraints = false;
  NSLayoutConstraint::activate({
      childView->leadingAnchor().constraint(parentView->leadingAnchor()),
      childView->trailingAnchor().constraint(parentView->trailingAnchor()),
      childView->topAnchor().constraint(parentView->topAnchor()),
      childView->bottomAnchor().constraint(parentView->bottomAnchor()),
  });
  // didMove is sent last, once the view is in place and constrained, which completes the
  // containment that addChild began.
  child->didMove(parent.sharedAs<UIViewController>());
}

void remove(UIViewController& controller) {
  // A controller that was never added as a child has nothing to undo.
  if (!controller.parent()) return;
  controller.willMove(nullptr);
  controller.view()->removeFromSuperview();
  controller.removeFromParent();
}

void dismissKeyboard(UIViewController& controller) { controller.view()->endEditing(true); }

std::function<void()> dismissKeyboardAction(const std::shared_ptr<UIViewController>& controller) {
  std::weak_ptr<UIViewController> weak = controller;
  return [weak] {
    if (auto screen = weak.lock()) dismissKeyboard(*screen);
  };
}

void dismissAfterRunningTransition(const std::shared_ptr<UIViewController>& controller) {
  if (!controller) return;
  auto coordinator = controller->transitionCoordinator();
  if (!coordinator) {
    controller->dismiss(true);
    return;
  }
  std::weak_ptr<UIViewController> weak = controller;
  // The completion runs after the transition ends; the first argument is null because nothing
  // animates alongside it.
  coordinator->animate(nullptr, [weak] {
    if (auto screen = weak.lock()) screen->dismiss(true);
  });
}

}  // namespace talvex
