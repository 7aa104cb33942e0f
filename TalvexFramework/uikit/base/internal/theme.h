// The session's colours and fonts as the base screen, the popup and the scan-error overlay use them.
// Thread contract: main queue only (the values follow the record of the latest entry call).
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_INTERNAL_THEME_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_INTERNAL_THEME_H_

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "platform/ui/font.h"

namespace talvex::internal {

// The regular font of the session at `size`, or the system font of that size when it cannot be made.
platform::ui::UIFont regularFontOrSystem(double size);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_INTERNAL_THEME_H_
