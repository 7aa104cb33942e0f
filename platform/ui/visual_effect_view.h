// Stand-in for UIVisualEffectView with UIBlurEffect: a view whose blur style is recorded; its
// subviews go in contentView.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_VISUAL_EFFECT_VIEW_H_
#define PLATFORM_UI_VISUAL_EFFECT_VIEW_H_

#include <memory>
#include <optional>

#include "platform/ui/view.h"

namespace platform::ui {

enum class UIBlurEffectStyle { extraLight, light, dark, regular, prominent, systemMaterial };

struct UIBlurEffect {
  UIBlurEffectStyle style = UIBlurEffectStyle::regular;
  friend bool operator==(const UIBlurEffect&, const UIBlurEffect&) = default;
};

class UIVisualEffectView : public UIView {
 public:
  explicit UIVisualEffectView(std::optional<UIBlurEffect> effect = std::nullopt) : effect(effect) {}

  std::optional<UIBlurEffect> effect;
  // Created on first use and kept as the first subview.
  const std::shared_ptr<UIView>& contentView();

 private:
  std::shared_ptr<UIView> contentView_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_VISUAL_EFFECT_VIEW_H_
