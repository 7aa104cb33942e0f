/*
 * Implements CustomUIView's attributes. The border and corner setters write the layer at once, and
 * a circle follows half the frame height. The shadow is a separate view that makeShadowView builds
 * from the fields stored so far, either when the radius is set or, if none exists yet, at a draw
 * with an opacity above 0.
 */
#include "TalvexFramework/uikit/controls/custom_ui_view.h"

#include "TalvexFramework/uikit/controls/internal/shadow_view.h"

namespace talvex {

using namespace platform::ui;

CustomUIView::CustomUIView(CGRect frame) : UIView(frame) {}

CustomUIView::CustomUIView(const NSCoder&) {}

void CustomUIView::setShadowRadius(CGFloat radius) {
  shadowRadius_ = radius;
  buildShadow();
}

void CustomUIView::setBorderWidth(CGFloat width) {
  borderWidth_ = width;
  layer().borderWidth = width;
}

void CustomUIView::setBorderColor(UIColor color) {
  borderColor_ = color;
  layer().borderColor = color;
}

void CustomUIView::setCornerRadius(CGFloat radius) {
  cornerRadius_ = radius;
  // A radius of zero or less leaves any earlier rounding and clipping on the layer; only the
  // stored value changes.
  if (radius <= 0) return;
  layer().cornerRadius = radius;
  clipsToBounds = true;
}

void CustomUIView::setPerfectCircle(bool circle) {
  perfectCircle_ = circle;
  if (!circle) return;
  layer().cornerRadius = frame().size.height / 2;
  clipsToBounds = true;
}

void CustomUIView::draw(CGRect) {
  if (perfectCircle_) {
    // Redone on every draw because the height may have changed since setPerfectCircle; a
    // 40-point-tall view gets a radius of 20.
    layer().cornerRadius = frame().size.height / 2;
    clipsToBounds = true;
  }
  if (!shadowView_ && shadowOpacity > 0) buildShadow();
}

void CustomUIView::buildShadow() {
  // A shadow built again replaces the earlier one instead of doubling it.
  if (shadowView_) shadowView_->removeFromSuperview();
  shadowView_ = internal::makeShadowView(*this, {.color = shadowColor,
                                                 .opacity = shadowOpacity,
                                                 .radius = shadowRadius_,
                                                 .offset = shadowOffset,
                                                 .cornerRadius = cornerRadius_,
                                                 .circle = perfectCircle_});
}

}  // namespace talvex
