/*
 * Maps each popup kind to an icon name in the bundle and to the session's accent colour. Warning
 * uses the alert icon.
 */
#include "TalvexFramework/uikit/base/popup_type.h"

#include "TalvexFramework/uikit/base/internal/theme.h"

namespace talvex {

std::string popupIconName(PopupType type) {
  switch (type) {
    case PopupType::success:
      return "successIcon";
    case PopupType::error:
      return "errorIcon";
    case PopupType::warning:
      return "alertIcon";
  }
  // Reached only for a value outside the three enumerators, such as one cast from an integer. It
  // falls back to the error look.
  return "errorIcon";
}

platform::ui::UIColor popupAccentColor(PopupType type) {
  switch (type) {
    case PopupType::success:
      return successColor();
    case PopupType::error:
      return errorColor();
    case PopupType::warning:
      return warningColor();
  }
  return errorColor();
}

}  // namespace talvex
