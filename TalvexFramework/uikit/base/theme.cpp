/*
 * Looks up the session's regular font by name and falls back to the system font when the lookup
 * gives nothing.
 */
#include "TalvexFramework/uikit/base/internal/theme.h"

#include "TalvexFramework/core/appearance/theme_fonts.h"

namespace talvex::internal {

platform::ui::UIFont regularFontOrSystem(double size) {
  return platform::ui::UIFont::named(regularFont(), size).value_or(platform::ui::UIFont::systemFont(size));
}

}  // namespace talvex::internal
