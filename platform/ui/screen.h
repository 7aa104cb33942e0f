// Stand-in for UIScreen.main: one portrait phone screen of fixed size.
#ifndef PLATFORM_UI_SCREEN_H_
#define PLATFORM_UI_SCREEN_H_

#include "platform/ui/types.h"

namespace platform::ui {

struct UIScreen {
  static constexpr CGRect bounds() { return {0, 0, 390, 844}; }
  static constexpr CGFloat scale() { return 3; }
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_SCREEN_H_
