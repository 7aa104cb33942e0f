// Stand-ins for UITouch and UIEvent as the tracking hooks of UIControl receive them: a touch at a
// point in the control's bounds; the event carries nothing the framework reads.
#ifndef PLATFORM_UI_TOUCH_H_
#define PLATFORM_UI_TOUCH_H_

#include "platform/ui/types.h"

namespace platform::ui {

struct UITouch {
  CGPoint location{};
};

struct UIEvent {};

}  // namespace platform::ui

#endif  // PLATFORM_UI_TOUCH_H_
