/*
 * Makes the clear view that carries a control's shadow and places it directly under the control in
 * the superview's subview order.
 */
#include "TalvexFramework/uikit/controls/internal/shadow_view.h"

#include <algorithm>

namespace talvex::internal {

using namespace platform::ui;

std::shared_ptr<UIView> makeShadowView(UIView& control, const ShadowLook& look) {
  auto shadow = std::make_shared<UIView>(control.frame());
  shadow->backgroundColor = UIColor::clear();
  CALayer& layer = shadow->layer();
  layer.shadowColor = look.color;
  // With circle set, the shadow path is rounded to half the control's height, for example 20 for a
  // 40-point button.
  const CGFloat corner = look.circle ? control.bounds().size.height / 2 : look.cornerRadius;
  layer.shadowPath = UIBezierPath::roundedRect(control.bounds(), corner);
  layer.shadowOffset = look.offset;
  layer.shadowOpacity = static_cast<float>(look.opacity);
  layer.shadowRadius = look.radius;
  shadow->clipsToBounds = false;
  if (auto parent = control.superview()) {
    const auto& siblings = parent->subviews();
    // The control's index among its siblings becomes the insert position, which puts the shadow
    // just below the control.
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& v) { return v.get() == &control; });
    parent->insertSubview(shadow, static_cast<std::size_t>(it - siblings.begin()));
  }
  return shadow;
}

}  // namespace talvex::internal
