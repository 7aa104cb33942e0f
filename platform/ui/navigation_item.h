// Stand-in for UINavigationItem: what a screen shows in its navigation bar.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_NAVIGATION_ITEM_H_
#define PLATFORM_UI_NAVIGATION_ITEM_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/bar_button_item.h"

namespace platform::ui {

class UINavigationItem {
 public:
  std::optional<std::string> title;
  std::shared_ptr<UIView> titleView;
  // The item shown as "back" on the screen pushed above this one.
  std::shared_ptr<UIBarButtonItem> backBarButtonItem;
  std::shared_ptr<UIBarButtonItem> leftBarButtonItem;
  std::shared_ptr<UIBarButtonItem> rightBarButtonItem;

  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides, bool animated = false) { hidesBackButton_ = hides; }

 private:
  bool hidesBackButton_ = false;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_NAVIGATION_ITEM_H_
