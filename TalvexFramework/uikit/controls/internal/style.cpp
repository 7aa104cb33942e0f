/*
 * Turns the theme's font names into fonts, falling back to the system font of the same size when a
 * name does not resolve.
 */
#include "TalvexFramework/uikit/controls/internal/style.h"

#include "TalvexFramework/core/appearance/theme_fonts.h"

namespace talvex::internal {

namespace ui = platform::ui;

ui::UIFont regularFontOfSize(double size) {
  return ui::UIFont::named(regularFont(), size).value_or(ui::UIFont::systemFont(size));
}

ui::UIFont secondFontOfSize(double size) {
  return ui::UIFont::named(secondFont(), size).value_or(ui::UIFont::systemFont(size));
}

// The probe size of 12 does not matter; only whether the name resolves.
bool hasRegularFont() { return ui::UIFont::named(regularFont(), 12).has_value(); }

}  // namespace talvex::internal
