// The drop shadow of the styled controls: a clear view behind the control, in the control's
// superview, that carries the shadow the control cannot show itself because it clips.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_SHADOW_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_SHADOW_VIEW_H_

#include <memory>

#include "platform/ui/view.h"

namespace talvex::internal {

struct ShadowLook {
  platform::ui::UIColor color;
  platform::ui::CGFloat opacity = 0;
  platform::ui::CGFloat radius = 0;
  platform::ui::CGSize offset{};
  platform::ui::CGFloat cornerRadius = 0;
  // Circular ends: the shadow's corners are half the control's height.
  bool circle = false;
};

// A new shadow view with the control's frame, inserted into the control's superview directly
// below the control (left detached when the control has none).
std::shared_ptr<platform::ui::UIView> makeShadowView(platform::ui::UIView& control, const ShadowLook& look);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_SHADOW_VIEW_H_
