// The framework's styled panel: corner, border, circle and drop-shadow attributes set by the
// nibs (rounded panels, choice panels, cell backgrounds, progress dots).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_UI_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_UI_VIEW_H_

#include <memory>

#include "platform/ui/coder.h"
#include "platform/ui/view.h"

namespace talvex {

class CustomUIView : public platform::ui::UIView {
 public:
  using CGFloat = platform::ui::CGFloat;
  using UIColor = platform::ui::UIColor;

  explicit CustomUIView(platform::ui::CGRect frame = {});
  explicit CustomUIView(const platform::ui::NSCoder& coder);

  // Read when a shadow is built.
  CGFloat shadowOpacity = 0;
  UIColor shadowColor = UIColor::clear();
  platform::ui::CGSize shadowOffset{};
  // Setting the radius builds the shadow view at once from the values set so far, in place of
  // an earlier one (which leaves the superview).
  CGFloat shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(CGFloat radius);
  const std::shared_ptr<platform::ui::UIView>& shadowView() const { return shadowView_; }

  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width);
  UIColor borderColor() const { return borderColor_; }
  void setBorderColor(UIColor color);
  // A value above 0 rounds the layer and clips the view; 0 or less is only stored.
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius);
  // True rounds the corners to half the current height and clips; false is only stored.
  bool perfectCircle() const { return perfectCircle_; }
  void setPerfectCircle(bool circle);

  // Rounds a perfect circle again at the current height, and builds the shadow view when none
  // exists and the opacity is above 0.
  void draw(platform::ui::CGRect rect) override;

 private:
  void buildShadow();

  CGFloat shadowRadius_ = 0;
  CGFloat borderWidth_ = 0;
  UIColor borderColor_ = UIColor::clear();
  CGFloat cornerRadius_ = 0;
  bool perfectCircle_ = false;
  std::shared_ptr<platform::ui::UIView> shadowView_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_UI_VIEW_H_
