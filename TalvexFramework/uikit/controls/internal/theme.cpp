/*
 * Supplies fixed theme values: all three colours are clear, and the regular font is looked up by a
 * fixed family name, with the system font of the fallback size as a fallback.
 */
#include "TalvexFramework/uikit/controls/internal/theme.h"

namespace talvex::internal {

using platform::ui::UIColor;
using platform::ui::UIFont;

UIColor themePrimaryColor() { return UIColor::clear(); }
UIColor themeSecondaryColor() { return UIColor::clear(); }
UIColor themeTextColor() { return UIColor::clear(); }

UIFont themeRegularFont(double size, double fallbackSize) {
  return UIFont::named("Cairo", size).value_or(UIFont::systemFont(fallbackSize));
}

}  // namespace talvex::internal
