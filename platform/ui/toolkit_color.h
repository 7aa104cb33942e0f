// Stand-in for the declarative toolkit's Color: a colour value of the declarative pages, made from a
// platform colour (Color(uiColor:)). A value type, safe from any thread.
#ifndef PLATFORM_UI_TOOLKIT_COLOR_H_
#define PLATFORM_UI_TOOLKIT_COLOR_H_

#include "platform/ui/color.h"

namespace platform::ui::toolkit {

struct Color {
  // Color(uiColor:).
  explicit constexpr Color(UIColor uiColor) : uiColor(uiColor) {}

  UIColor uiColor;

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform::ui::toolkit

#endif  // PLATFORM_UI_TOOLKIT_COLOR_H_
