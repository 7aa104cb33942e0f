/*
 * Creates the framework's one-time-code field with its house-style properties and then builds it;
 * build() reads most of these properties only once, so it has to come last, after every property
 * is set.
 */
#include "TalvexFramework/uikit/controls/otp/make_otp_field.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/uikit/controls/internal/style.h"

namespace talvex {

namespace ui = platform::ui;

std::shared_ptr<VadadOTPField> makeOtpField() {
  auto field = std::make_shared<VadadOTPField>();
  const auto primary = primaryColor();
  field->slotCount = 6;
  field->animationType = VadadOTPAnimationTypes::none;
  field->slotPlaceHolder = "";
  field->enableUnderLineViews = true;
  field->filledSlotBackgroundColor = ui::UIColor::clear();
  field->slotCornerRaduis = 8;
  field->filledSlotTextColor = primary;
  // With borders off, neither build() nor the redraws apply the border widths and colours set
  // here.
  field->isBorderEnabled = false;
  field->emptySlotBorderWidth = 0;
  field->emptySlotBorderColor = primary.withAlphaComponent(0.5);
  field->slotFontType = internal::regularFontOfSize(20);
  field->emptySlotBackgroundColor = ui::UIColor::clear();
  field->filledSlotBorderWidth = 3;
  field->filledSlotBorderColor = primary;
  field->build();
  return field;
}

}  // namespace talvex
