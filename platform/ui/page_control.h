// Stand-in for UIPageControl's appearance proxy (`UIPageControl.appearance()`): the page-dot
// colours that every page control takes when it is shown, set once for the whole process. The
// declarative pager draws its dots with them; nil colours leave the platform's own.
//
//   UIPageControl::appearance().setCurrentPageIndicatorTintColor(primary);
//
// Thread contract: safe from any thread (the colours sit behind a lock); screens set them on the
// main queue.
#ifndef PLATFORM_UI_PAGE_CONTROL_H_
#define PLATFORM_UI_PAGE_CONTROL_H_

#include <mutex>
#include <optional>

#include "platform/ui/color.h"

namespace platform::ui {

class UIPageControlAppearance {
 public:
  std::optional<UIColor> currentPageIndicatorTintColor() const;
  void setCurrentPageIndicatorTintColor(std::optional<UIColor> color);
  std::optional<UIColor> pageIndicatorTintColor() const;
  void setPageIndicatorTintColor(std::optional<UIColor> color);
  // Back to the platform's own colours.
  void resetForTesting();

 private:
  mutable std::mutex mutex_;
  std::optional<UIColor> currentPageIndicatorTintColor_;
  std::optional<UIColor> pageIndicatorTintColor_;
};

struct UIPageControl {
  // The one proxy of the process.
  static UIPageControlAppearance& appearance();
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_PAGE_CONTROL_H_
