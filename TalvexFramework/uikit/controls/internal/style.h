// The shared fonts as the controls make them: the theme's font names at a size, with the system font
// of that size in their place when no font of that name is installed, so a control stays usable.
// Thread contract: main queue only, like the controls.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_STYLE_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_STYLE_H_

#include "platform/ui/font.h"

namespace talvex::internal {

platform::ui::UIFont regularFontOfSize(double size);
platform::ui::UIFont secondFontOfSize(double size);
// Whether the regular font is installed (a label keeps its own font when it is not).
bool hasRegularFont();

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_STYLE_H_
