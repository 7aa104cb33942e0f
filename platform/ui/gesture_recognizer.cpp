/*
 * simulateTap() first checks that a tap can reach the view, then fire() checks the recognizer and
 * view state and runs the actions.
 */
#include "platform/ui/gesture_recognizer.h"

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/view.h"

namespace platform::ui {

bool UIGestureRecognizer::fire() {
  dispatch::assertOnMainQueue();
  auto target = view();
  if (!isEnabled || !target || !target->isUserInteractionEnabled || !target->isVisibleInTree()) return false;
  // Iterates over a copy, so an action that adds actions to this recognizer does not break the
  // loop.
  for (const auto& action : std::vector(actions_)) action();
  return true;
}

bool UITapGestureRecognizer::simulateTap() {
  dispatch::assertOnMainQueue();
  if (auto target = view(); target && !checkTouchReaches(*target)) return false;
  return fire();
}

}  // namespace platform::ui
