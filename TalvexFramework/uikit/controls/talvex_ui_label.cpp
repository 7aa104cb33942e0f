#include "TalvexFramework/uikit/controls/talvex_ui_label.h"

#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/controls/internal/theme.h"

namespace talvex {

TalvexUILabel::TalvexUILabel(const platform::ui::NSCoder&, const platform::ui::UIFont& nibFont) {
  textColor = internal::themeTextColor();
  font = internal::themeRegularFont(nibFont.pointSize, nibFont.pointSize);
}

TalvexUILabel::TalvexUILabel(platform::ui::CGRect) { fatalError("init(frame:) has not been implemented"); }

}  // namespace talvex
