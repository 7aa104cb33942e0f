// Stand-in for UIActivityIndicatorView: a spinner that is animating or not; hidden while stopped
// when hidesWhenStopped.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_ACTIVITY_INDICATOR_VIEW_H_
#define PLATFORM_UI_ACTIVITY_INDICATOR_VIEW_H_

#include "platform/ui/view.h"

namespace platform::ui {

enum class UIActivityIndicatorViewStyle { medium, large };

class UIActivityIndicatorView : public UIView {
 public:
  explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::medium)
      : style(style) {
    setHidden(true);
  }

  UIActivityIndicatorViewStyle style;
  UIColor color = UIColor::gray();
  bool hidesWhenStopped = true;
  bool isAnimating() const { return animating_; }
  void startAnimating() {
    animating_ = true;
    setHidden(false);
  }
  void stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped) setHidden(true);
  }

  std::string describeDetails() const override { return animating_ ? "animating" : "stopped"; }

 private:
  bool animating_ = false;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_ACTIVITY_INDICATOR_VIEW_H_
