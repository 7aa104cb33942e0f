// The shared colours and fonts as the controls use them: one place that reads the framework's
// colour and font globals, so every control draws with the same values.
// Thread contract: main queue only, like the controls.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_STYLE_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_STYLE_H_

#include "platform/ui/color.h"
#include "platform/ui/font.h"

namespace talvex::internal {

platform::ui::UIColor primaryColor();
platform::ui::UIColor secondaryColor();
platform::ui::UIColor errorColor();
platform::ui::UIColor textColor();
// The regular and second fonts at `size`; the system font of that size when the named font is not
// installed, so a control stays usable.
platform::ui::UIFont regularFont(double size);
platform::ui::UIFont secondFont(double size);
// Whether the regular font is installed (a label keeps its own font when it is not).
bool hasRegularFont();

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_STYLE_H_
