#include "TalvexFramework/uikit/controls/talvex_buttons.h"

#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/controls/internal/theme.h"

namespace talvex {

TalvexCustomButton::TalvexCustomButton(const platform::ui::NSCoder& coder) : CustomButton(coder) {
  backgroundColor = internal::themePrimaryColor();
}

TalvexCustomButton::TalvexCustomButton(platform::ui::CGRect) { fatalError("init(frame:) has not been implemented"); }

TalvexWhiteButton::TalvexWhiteButton(const platform::ui::NSCoder& coder) : CustomButton(coder) {
  setTintColor(internal::themePrimaryColor());
}

TalvexWhiteButton::TalvexWhiteButton(platform::ui::CGRect) { fatalError("init(frame:) has not been implemented"); }

}  // namespace talvex
