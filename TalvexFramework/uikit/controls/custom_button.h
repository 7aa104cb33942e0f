// The framework's styled button: corner, border and drop-shadow attributes set by the nibs, an
// optional slide-in or pop-in entrance when it first draws, a dimming press, a title always shown
// through the session language's text table, and the configured font family.
//
// Nibs build it through the coder constructor and then set the attributes below; screens may
// build it in code too. The look is applied when the button draws (normally once, when first shown).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_BUTTON_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_BUTTON_H_

#include <memory>
#include <optional>

#include "platform/ui/button.h"
#include "platform/ui/coder.h"

namespace talvex {

class CustomButton : public platform::ui::UIButton {
 public:
  using CGFloat = platform::ui::CGFloat;
  using UIColor = platform::ui::UIColor;

  // The side the slide-in entrance comes from.
  enum class FromDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };

  explicit CustomButton(platform::ui::CGRect frame = {});
  explicit CustomButton(const platform::ui::NSCoder& coder);

  // True turns off the platform's own press and disabled looks; false changes nothing.
  bool insideScroll() const { return insideScroll_; }
  void setInsideScroll(bool inside);
  bool checkboxSelected = false;

  // Entrances, run when the button draws.
  bool animate = false;
  double animateDelay = 0.2;
  FromDirection direction = FromDirection::Left;
  // `direction` as its raw value; writing a value outside 0...3 selects Left.
  int animateFrom() const { return static_cast<int>(direction); }
  void setAnimateFrom(int rawValue);
  bool popIn = false;
  double popInDelay = 0.4;

  // Corner and border, applied to the layer at once. The layer masks to its bounds exactly when
  // the corner radius is above 0.
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius);
  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width);
  UIColor borderColor() const { return borderColor_; }
  void setBorderColor(UIColor color);

  // Drop shadow, built once when the button draws with an opacity above 0.
  CGFloat shadowOpacity = 0;
  UIColor shadowColor = UIColor::clear();
  CGFloat shadowRadius = 0;
  platform::ui::CGSize shadowOffset{};
  // The view behind the button that carries the shadow, or null before it is built.
  const std::shared_ptr<platform::ui::UIView>& shadowView() const { return shadowView_; }

  // Added to the title's left and top insets when the button first draws.
  CGFloat horizontalOffset = 0;
  CGFloat verticalOffset = 0;
  // Circular ends: the corner radius is half the height when drawing, the shadow's too.
  bool completeCircle = false;

  // The alpha a press returns to.
  CGFloat alphaBefore = 1.0;
  // The title font screens set in code; none uses the regular font at 20 points.
  std::optional<platform::ui::UIFont> customFont;

  // Applies the look: clipping, circle, entrances, font, shadow, title offsets, the title through
  // the text table and the highlighted background in the tint colour.
  void draw(platform::ui::CGRect rect) override;
  // A press dims the button to 0.4 and its end brings back the alpha it had.
  bool beginTracking(const platform::ui::UITouch& touch, const platform::ui::UIEvent* event) override;
  void endTracking(const platform::ui::UITouch* touch, const platform::ui::UIEvent* event) override;

 private:
  void slideIn();
  void popInNow();

  bool insideScroll_ = false;
  CGFloat cornerRadius_ = 0;
  CGFloat borderWidth_ = 0;
  UIColor borderColor_ = UIColor::clear();
  std::shared_ptr<platform::ui::UIView> shadowView_;
  bool offsetsApplied_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_BUTTON_H_
