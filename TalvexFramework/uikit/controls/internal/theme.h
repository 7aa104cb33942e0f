// The theme values the styled controls read: the shared colours and the regular font name.
// Thread contract: main queue only, like the controls.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_THEME_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_THEME_H_

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/font.h"

namespace talvex::internal {

platform::ui::UIColor themePrimaryColor();
platform::ui::UIColor themeSecondaryColor();
platform::ui::UIColor themeTextColor();
// The font of the configured regular family at `size`, or the system font of `fallbackSize`
// when no font of that name is installed.
platform::ui::UIFont themeRegularFont(double size, double fallbackSize);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_THEME_H_
