// Stand-in for UIScrollView: a view whose content is moved by its content offset. The headless
// stand-in keeps the offset (and whether the last move was animated); it does not move subviews.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_SCROLL_VIEW_H_
#define PLATFORM_UI_SCROLL_VIEW_H_

#include <string>

#include "platform/ui/view.h"

namespace platform::ui {

class UIScrollView : public UIView {
 public:
  using UIView::UIView;

  CGPoint contentOffset() const { return contentOffset_; }
  void setContentOffset(CGPoint offset, bool animated) {
    contentOffset_ = offset;
    lastMoveAnimated_ = animated;
  }
  bool lastMoveAnimated() const { return lastMoveAnimated_; }
  bool isScrollEnabled = true;

  std::string describeDetails() const override {
    if (contentOffset_.x == 0 && contentOffset_.y == 0) return {};
    return "offset " + std::to_string(static_cast<int>(contentOffset_.x)) + "," +
           std::to_string(static_cast<int>(contentOffset_.y));
  }

 private:
  CGPoint contentOffset_{};
  bool lastMoveAnimated_ = false;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_SCROLL_VIEW_H_
