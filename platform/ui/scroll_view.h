// Stand-in for UIScrollView, as far as the forms use one: a container with a content size and a
// content offset that screens move while the keyboard shows.
//
// Headless: nothing scrolls by itself and the subviews keep their frames; the offset is the
// state a screen sets and a test reads. An animated change is recorded like UIView.animate (over
// the platform's 0.3 seconds) and takes effect at once.
//
//   scrollView->setContentOffset({0, 30}, true);
//
// Thread contract: main queue only.
#ifndef PLATFORM_UI_SCROLL_VIEW_H_
#define PLATFORM_UI_SCROLL_VIEW_H_

#include "platform/ui/view.h"

namespace platform::ui {

class UIScrollView : public UIView {
 public:
  using UIView::UIView;

  // How far the content is scrolled; (0, 0) at first.
  CGPoint contentOffset() const { return contentOffset_; }
  void setContentOffset(CGPoint offset, bool animated);
  CGSize contentSize;

 private:
  CGPoint contentOffset_{};
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_SCROLL_VIEW_H_
