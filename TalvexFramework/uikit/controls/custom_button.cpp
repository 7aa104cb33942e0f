/*
 * Draws a custom-type button whose look is applied in draw(): circle corners, a font, a shadow
 * made once, title offsets applied once, a title taken as a text key and localized, and a
 * tint-filled background while pressed. Optional slide-in and pop-in animations run from draw(),
 * and tracking dims the button to alpha 0.4 until the touch ends.
 */
#include "TalvexFramework/uikit/controls/custom_button.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"
#include "TalvexFramework/uikit/controls/internal/shadow_view.h"

namespace talvex {

using namespace platform::ui;

namespace {

// How far below its place a button sliding in from the bottom starts.
constexpr CGFloat kSlideDistance = 200;

// Clamps a 0 to 1 component and rounds it to a byte: 0.6 gives 153, and 1.2 gives 255.
std::uint8_t channel(double component) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
}

// An image of one point filled with `color`, stretched over the button while it is pressed.
UIImagePtr filledImage(const UIColor& color) {
  // Pixel bytes in red, green, blue, alpha order.
  std::vector<std::uint8_t> pixel{channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha)};
  return UIImage::make(1, 1, std::move(pixel));
}

}  // namespace

CustomButton::CustomButton(CGRect frame) : UIButton(UIButtonType::custom, frame) {}

CustomButton::CustomButton(const NSCoder&) : UIButton(UIButtonType::custom) {}

// Turning the flag off does not restore the three highlight settings.
void CustomButton::setInsideScroll(bool inside) {
  insideScroll_ = inside;
  if (!inside) return;
  showsTouchWhenHighlighted = false;
  adjustsImageWhenHighlighted = false;
  adjustsImageWhenDisabled = false;
}

void CustomButton::setAnimateFrom(int rawValue) {
  // Raw values 0 to 3 select a direction, and any other value, such as 7 or -1, falls back to
  // Left.
  direction = rawValue >= 0 && rawValue <= 3 ? static_cast<FromDirection>(rawValue) : FromDirection::Left;
}

void CustomButton::setCornerRadius(CGFloat radius) {
  cornerRadius_ = radius;
  layer().cornerRadius = radius;
  // Clipping is on only for a positive radius, so a radius of 0 also stops masking.
  layer().masksToBounds = radius > 0;
}

void CustomButton::setBorderWidth(CGFloat width) {
  borderWidth_ = width;
  layer().borderWidth = width;
}

void CustomButton::setBorderColor(UIColor color) {
  borderColor_ = color;
  layer().borderColor = color;
}

void CustomButton::draw(CGRect) {
  clipsToBounds = true;
  // With completeCircle, the corners follow the current height: a 48-point button gets a radius of
  // 24, recomputed on every draw.
  if (completeCircle) {
    layer().cornerRadius = frame().size.height / 2;
    layer().masksToBounds = true;
  }
  // Both animations run on every draw while their flags are set, not only on the first.
  if (animate) slideIn();
  if (popIn) popInNow();

  // Without customFont, the regular font from the style helper is used, with sizes 20 and 17
  // passed to it.
  titleLabel()->font = customFont ? *customFont : internal::regularFontOrSystem(20, 17);

  // The shadow is made once, only when shadowOpacity is above 0, with the values at that moment;
  // later changes to the shadow fields do not rebuild it.
  if (!shadowView_ && shadowOpacity > 0) {
    shadowView_ = internal::makeShadowView(*this, {.color = shadowColor,
                                                   .opacity = shadowOpacity,
                                                   .radius = shadowRadius,
                                                   .offset = shadowOffset,
                                                   .cornerRadius = cornerRadius_,
                                                   .circle = completeCircle});
  }

  // The offsets move the title from where the nib put it, once.
  if (!offsetsApplied_) {
    titleEdgeInsets.left += horizontalOffset;
    titleEdgeInsets.top += verticalOffset;
    offsetsApplied_ = true;
  }

  // The current title is used as a text key and replaced by its localized text.
  setTitle(localized(currentTitle().value_or("")), UIControlState::normal);
  // The pressed background is rebuilt from the tint colour on each draw.
  setBackgroundImage(filledImage(tintColor()), UIControlState::highlighted);
}

void CustomButton::slideIn() {
  const CGRect place = frame();
  // Only Bottom moves the button 200 points down first; every other direction animates from the
  // frame it already has.
  if (direction == FromDirection::Bottom) {
    setFrame({{place.origin.x, place.origin.y + kSlideDistance}, place.size});
  }
  UIView::animate(0.3, animateDelay, 0.5, 0, allowUserInteraction, [this, place] { setFrame(place); });
}

void CustomButton::popInNow() {
  transform = CGAffineTransform::scale(0.1, 0.1);
  // Scales from 0.1 back to full size after popInDelay.
  UIView::animate(0.8, popInDelay, 0.5, 0, allowUserInteraction, [this] { transform = CGAffineTransform::identity(); });
}

bool CustomButton::beginTracking(const UITouch&, const UIEvent*) {
  // The alpha before the touch is saved so that endTracking() restores it and not 1.
  alphaBefore = alpha;
  UIView::animate(0.2, 0, allowUserInteraction, [this] { alpha = 0.4; });
  return true;
}

void CustomButton::endTracking(const UITouch*, const UIEvent*) {
  UIView::animate(0.35, 0, allowUserInteraction, [this] { alpha = alphaBefore; });
}

}  // namespace talvex
