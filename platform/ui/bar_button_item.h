// Stand-in for UIBarButtonItem: a title or image with a target/action, shown in a navigation bar.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_BAR_BUTTON_ITEM_H_
#define PLATFORM_UI_BAR_BUTTON_ITEM_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/types.h"

namespace platform::ui {

class UIView;

enum class UIBarButtonItemStyle { plain, done };

class UIBarButtonItem {
 public:
  UIBarButtonItem() = default;
  UIBarButtonItem(std::optional<std::string> title, UIBarButtonItemStyle style)
      : title(std::move(title)), style(style) {}

  std::optional<std::string> title;
  UIImagePtr image;
  UIBarButtonItemStyle style = UIBarButtonItemStyle::plain;
  bool isEnabled = true;
  std::shared_ptr<UIView> customView;
  std::string accessibilityIdentifier;

  // The action runs on tap; the target is held weakly, as the platform does.
  template <class T>
  void setTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
    std::weak_ptr<T> weak = target;
    action_ = [weak, action] {
      if (auto t = weak.lock()) (t.get()->*action)();
    };
  }
  void setAction(std::function<void()> action) { action_ = std::move(action); }
  // Runs the action when the item is enabled; returns whether it ran.
  bool tap() {
    if (!isEnabled || !action_) return false;
    action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_BAR_BUTTON_ITEM_H_
