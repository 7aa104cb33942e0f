// A layout constraint that follows the on-screen keyboard: while the keyboard is shown its constant
// is the constant it was loaded with plus the keyboard's height, so the view it pins (typically a
// bottom spacing) moves up with the keyboard and back down when the keyboard hides.
//
// Only a constraint loaded from an interface file follows the keyboard: the nib calls
// awakeFromNib() after setting the constant, and that starts the observation. One made in code
// with the plain constructor never observes.
//
// Thread contract: main queue only; the keyboard notifications arrive there.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_KEYBOARD_LAYOUT_CONSTRAINT_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_KEYBOARD_LAYOUT_CONSTRAINT_H_

#include <memory>
#include <vector>

#include "platform/ui/layout_constraint.h"
#include "platform/ui/notification_center.h"

namespace talvex {

class KeyboardLayoutConstraint : public platform::ui::NSLayoutConstraint {
 public:
  using CGFloat = platform::ui::CGFloat;

  // init(): no items, offset and keyboard height 0; does not follow the keyboard.
  KeyboardLayoutConstraint();
  // The constraint as an interface file describes it (call awakeFromNib() once it is set up).
  KeyboardLayoutConstraint(const std::shared_ptr<platform::ui::UIView>& item, platform::ui::NSLayoutAttribute attribute,
                           platform::ui::NSLayoutRelation relatedBy,
                           const std::shared_ptr<platform::ui::UIView>& toItem,
                           platform::ui::NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant);
  // Stops observing the keyboard.
  ~KeyboardLayoutConstraint() override;

  // Takes the current constant as the offset and starts following the keyboard's will-show and
  // will-hide notifications. A second call re-reads the offset and observes once, not twice.
  void awakeFromNib();

  // Will-show: without user info nothing changes. The end frame's height, when given, replaces the
  // last known keyboard height; the constant becomes offset + that height. With both the duration
  // and the curve the key window's layout is animated with them, else the constant waits for the
  // next layout pass.
  void keyboardWillShowNotification(const platform::ui::Notification& notification);
  // Will-hide: the keyboard height becomes 0 and the constant the offset; animated as above when
  // the user info holds both the duration and the curve.
  void keyboardWillHideNotification(const platform::ui::Notification& notification);

 private:
  static void animateLayout(const platform::ui::NotificationUserInfo& info);

  CGFloat offset_ = 0;
  CGFloat keyboardVisibleHeight_ = 0;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> observations_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_KEYBOARD_LAYOUT_CONSTRAINT_H_
