/*
 * Moves a constraint's constant with the on-screen keyboard. awakeFromNib records the nib's
 * constant as the base offset and subscribes to the keyboard show and hide notifications. Their
 * handlers add or remove the keyboard height, then animate the key window's layout with the
 * keyboard's own duration and curve. The observers reach the constraint only through a weak
 * reference, and they are dropped when it is destroyed.
 */
#include "TalvexFramework/uikit/controls/keyboard_layout_constraint.h"

#include "platform/ui/keyboard.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace talvex {

namespace ui = platform::ui;

// The default constraint relates no items, with multiplier 1 and constant 0.
KeyboardLayoutConstraint::KeyboardLayoutConstraint()
    : KeyboardLayoutConstraint(nullptr, ui::NSLayoutAttribute::notAnAttribute, ui::NSLayoutRelation::equal, nullptr,
                               ui::NSLayoutAttribute::notAnAttribute, 1, 0) {}

KeyboardLayoutConstraint::KeyboardLayoutConstraint(const std::shared_ptr<ui::UIView>& item,
                                                   ui::NSLayoutAttribute attribute, ui::NSLayoutRelation relatedBy,
                                                   const std::shared_ptr<ui::UIView>& toItem,
                                                   ui::NSLayoutAttribute toAttribute, CGFloat multiplier,
                                                   CGFloat constant)
    : NSLayoutConstraint(item, attribute, relatedBy, toItem, toAttribute, multiplier, constant) {}

KeyboardLayoutConstraint::~KeyboardLayoutConstraint() { observations_.clear(); }

void KeyboardLayoutConstraint::awakeFromNib() {
  // Read here, after the nib has set it, so offset_ is the constant the layout was designed with.
  offset_ = constant();
  // Clearing first keeps a second awakeFromNib from subscribing twice.
  observations_.clear();
  auto& center = ui::NotificationCenter::defaultCenter();
  std::weak_ptr<NSLayoutConstraint> weak = weak_from_this();
  // Turns a member handler into an observer callback that does nothing once the constraint is
  // gone.
  auto follow = [weak](void (KeyboardLayoutConstraint::*handler)(const ui::Notification&)) {
    return [weak, handler](const ui::Notification& notification) {
      if (auto self = std::static_pointer_cast<KeyboardLayoutConstraint>(weak.lock())) {
        ((*self).*handler)(notification);
      }
    };
  };
  observations_.push_back(center.addObserver(ui::kKeyboardWillShowNotification, nullptr,
                                             follow(&KeyboardLayoutConstraint::keyboardWillShowNotification)));
  observations_.push_back(center.addObserver(ui::kKeyboardWillHideNotification, nullptr,
                                             follow(&KeyboardLayoutConstraint::keyboardWillHideNotification)));
}

void KeyboardLayoutConstraint::keyboardWillShowNotification(const ui::Notification& notification) {
  const auto& info = notification.userInfo;
  const bool hasUserInfo =
      info.keyboardFrameBegin || info.keyboardFrameEnd || info.keyboardAnimationDuration || info.keyboardAnimationCurve;
  if (!hasUserInfo) return;
  // With an offset of 16 and a 300-point keyboard, the constant becomes 316. Without an end frame,
  // the last known height is used again.
  if (info.keyboardFrameEnd) keyboardVisibleHeight_ = info.keyboardFrameEnd->height();
  setConstant(offset_ + keyboardVisibleHeight_);
  animateLayout(info);
}

void KeyboardLayoutConstraint::keyboardWillHideNotification(const ui::Notification& notification) {
  keyboardVisibleHeight_ = 0;
  setConstant(offset_);
  animateLayout(notification.userInfo);
}

void KeyboardLayoutConstraint::animateLayout(const ui::NotificationUserInfo& info) {
  // Without both a duration and a curve, the constant still changes, but no animated layout pass
  // runs.
  if (!info.keyboardAnimationDuration || !info.keyboardAnimationCurve) return;
  // The curve goes in unchanged as the options' raw value, as the constraint always did.
  ui::UIView::animate(*info.keyboardAnimationDuration, 0, *info.keyboardAnimationCurve, [] {
    if (auto window = ui::UIWindow::keyWindow()) window->layoutIfNeeded();
  });
}

}  // namespace talvex
