// The font of the configured regular family at a size, with the system font as fallback.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_REGULAR_FONT_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_REGULAR_FONT_H_

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "platform/ui/font.h"

namespace talvex::internal {

// The font named by regularFont() at `size`, or the system font of `fallbackSize` when no font
// of that name is installed.
inline platform::ui::UIFont regularFontOrSystem(double size, double fallbackSize) {
  return platform::ui::UIFont::named(regularFont(), size).value_or(platform::ui::UIFont::systemFont(fallbackSize));
}

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_REGULAR_FONT_H_
