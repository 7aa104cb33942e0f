/*
 * Keeps one process-wide shown flag and turns show and hide calls into keyboard notifications
 * whose begin and end frames come from the current screen bounds. Nothing is posted unless the
 * flag actually changes.
 */
#include "platform/ui/keyboard.h"

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/screen.h"

namespace platform::ui {
namespace {

// Shared by show, hide and resetForTesting. Only a change of this flag lets a notification
// through.
bool shown = false;

// The keyboard sits flush with the screen's bottom edge: on a screen 844 high it starts at y 508
// (844 − 336).
CGRect shownFrame() {
  const auto screen = UIScreen::bounds();
  return {0, screen.height() - UIKeyboard::height, screen.width(), UIKeyboard::height};
}
CGRect hiddenFrame() {
  const auto screen = UIScreen::bounds();
  return {0, screen.height(), screen.width(), UIKeyboard::height};
}

}  // namespace

bool UIKeyboard::isShown() { return shown; }

void UIKeyboard::show() {
  dispatch::assertOnMainQueue();
  if (shown) return;
  shown = true;
  // The begin frame is below the screen and the end frame on it; both notifications carry these
  // same entries.
  const NotificationUserInfo info{hiddenFrame(), shownFrame(), animationDuration, animationCurve};
  NotificationCenter::defaultCenter().post(Notification{kKeyboardWillShowNotification, nullptr, info});
  NotificationCenter::defaultCenter().post(Notification{kKeyboardDidShowNotification, nullptr, info});
}

void UIKeyboard::hide() {
  dispatch::assertOnMainQueue();
  if (!shown) return;
  shown = false;
  // Only the will-hide notification is posted, with the two frames in the opposite order.
  NotificationCenter::defaultCenter().post(Notification{
      kKeyboardWillHideNotification, nullptr, {shownFrame(), hiddenFrame(), animationDuration, animationCurve}});
}

void UIKeyboard::resetForTesting() { shown = false; }

}  // namespace platform::ui
