/*
 * Configures the nib-built label with the theme's text colour and a regular font at the nib font's
 * point size; the coder is not read, and building from a frame stops the program.
 */
#include "TalvexFramework/uikit/controls/talvex_ui_label.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"

namespace talvex {

TalvexUILabel::TalvexUILabel(const platform::ui::NSCoder&, const platform::ui::UIFont& nibFont) {
  textColor = talvex::textColor();
  font = internal::regularFontOrSystem(nibFont.pointSize, nibFont.pointSize);
}

TalvexUILabel::TalvexUILabel(platform::ui::CGRect) { fatalError("init(frame:) has not been implemented"); }

}  // namespace talvex
