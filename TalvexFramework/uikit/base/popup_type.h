// The kinds of message box: each picks the popup's icon and accent colour.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_POPUP_TYPE_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_POPUP_TYPE_H_

#include <string>

#include "platform/ui/color.h"

namespace talvex {

enum class PopupType { success, error, warning };

// The icon image name in the framework bundle: "successIcon", "errorIcon" or "alertIcon".
std::string popupIconName(PopupType type);
// successColor, errorColor or warningColor of the current session.
platform::ui::UIColor popupAccentColor(PopupType type);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_POPUP_TYPE_H_
