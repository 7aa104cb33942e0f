/*
 * Two CustomButton subclasses that can only be decoded from an interface file, because their frame
 * constructors stop the program; one takes the primary colour as its background, the other as its
 * tint.
 */
#include "TalvexFramework/uikit/controls/talvex_buttons.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/fatal_error.h"

namespace talvex {

TalvexCustomButton::TalvexCustomButton(const platform::ui::NSCoder& coder) : CustomButton(coder) {
  backgroundColor = primaryColor();
}

TalvexCustomButton::TalvexCustomButton(platform::ui::CGRect) { fatalError("init(frame:) has not been implemented"); }

TalvexWhiteButton::TalvexWhiteButton(const platform::ui::NSCoder& coder) : CustomButton(coder) {
  setTintColor(primaryColor());
}

TalvexWhiteButton::TalvexWhiteButton(platform::ui::CGRect) { fatalError("init(frame:) has not been implemented"); }

}  // namespace talvex
