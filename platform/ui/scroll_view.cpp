#include "platform/ui/scroll_view.h"

#include "platform/dispatch/dispatch_queue.h"

namespace platform::ui {

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
  dispatch::assertOnMainQueue();
  if (!animated) {
    contentOffset_ = offset;
    return;
  }
  // The platform's scroll animation lasts about 0.3 seconds.
  UIView::animate(0.3, [this, offset] { contentOffset_ = offset; });
}

}  // namespace platform::ui
