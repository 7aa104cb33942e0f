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
  return "errorIcon";
}

platform::ui::UIColor popupAccentColor(PopupType type) {
  switch (type) {
    case PopupType::success:
      return internal::successColor();
    case PopupType::error:
      return internal::errorColor();
    case PopupType::warning:
      return internal::warningColor();
  }
  return internal::errorColor();
}

}  // namespace talvex
