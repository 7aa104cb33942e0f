/*
 * make() builds the nib-only field from a coder and runs the shared setup. Each draw lets the base
 * class lay out first, then recolours the field from the primary colour.
 */
#include "TalvexFramework/uikit/controls/text_field/talvex_text_field.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/controls/internal/style.h"

namespace talvex {

namespace ui = platform::ui;

std::shared_ptr<TalvexTextField> TalvexTextField::make(const ui::NSCoder& coder) {
  auto field = std::make_shared<TalvexTextField>(coder);
  field->commonSetUp();
  return field;
}

// The base is fully built before the trap fires.
TalvexTextField::TalvexTextField(ui::CGRect frame) : CustomTextField(frame) {
  fatalError("init(frame:) has not been implemented");
}

void TalvexTextField::draw(ui::CGRect rect) {
  CustomTextField::draw(rect);
  // These setters write straight through to the subviews, so nib or caller colours are overwritten
  // on every draw.
  const auto primary = primaryColor();
  setPlaceholderColor(primary.withAlphaComponent(0.5));
  setSmallPlaceholderColor(primary);
  setSeparatorLineViewColor(primary);
  setTintColor(primary.withAlphaComponent(0.5));
  textColor = primary;
}

}  // namespace talvex
