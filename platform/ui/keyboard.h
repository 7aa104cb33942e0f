// The on-screen keyboard as the stand-in shows it: it comes up when a text input becomes first
// responder and goes down when the last one resigns, posting the platform's will-show and will-hide
// notifications (and did-show after will-show) with the keyboard's end frame, animation duration and curve.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_KEYBOARD_H_
#define PLATFORM_UI_KEYBOARD_H_

#include "platform/ui/types.h"

namespace platform::ui {

inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
// Posted right after the will-show notification, with the same entries: the stand-in's keyboard
// has no motion to wait for.
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";

struct UIKeyboard {
  static constexpr CGFloat height = 336;
  static constexpr double animationDuration = 0.25;
  // The curve the keyboard announces (the platform's private keyboard curve).
  static constexpr unsigned animationCurve = 7;
  static bool isShown();
  // Posted by text inputs; each posts its notification only on a change of state.
  static void show();
  static void hide();
  // Puts the keyboard down without posting (test fixtures).
  static void resetForTesting();
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_KEYBOARD_H_
