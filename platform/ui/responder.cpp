/*
 * Keeps first-responder status only as the window's weak pointer to its responder, so becoming,
 * resigning and asking all read or write that one slot.
 */
#include "platform/ui/responder.h"

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/window.h"

namespace platform::ui {

UIResponder::UIResponder() { dispatch::assertOnMainQueue(); }

bool UIResponder::isFirstResponder() const {
  auto window = responderWindow();
  return window && window->firstResponder_.lock().get() == this;
}

bool UIResponder::becomeFirstResponder() {
  dispatch::assertOnMainQueue();
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  auto window = responderWindow();
  if (!window) return false;
  if (auto current = window->firstResponder_.lock()) {
    // The outgoing responder resigns unforced with handingOver true and may refuse, which stops
    // the change.
    if (!current->resign(false, true)) return false;
  }
  window->firstResponder_ = weak_from_this();
  didBecomeFirstResponder();
  return true;
}

bool UIResponder::resign(bool force, bool handingOver) {
  dispatch::assertOnMainQueue();
  auto window = responderWindow();
  // A responder that is not first responder has nothing to give up, so it reports success.
  if (!window || window->firstResponder_.lock().get() != this) return true;
  if (!force && !canResignFirstResponder()) return false;
  window->firstResponder_.reset();
  didResignFirstResponder(handingOver);
  return true;
}

}  // namespace platform::ui
