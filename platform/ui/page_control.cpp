/*
 * Holds the two process-wide page-dot colours behind one mutex. Each getter returns a copy taken
 * under the lock, and each setter or reset replaces the colours under the same lock.
 */
#include "platform/ui/page_control.h"

namespace platform::ui {

std::optional<UIColor> UIPageControlAppearance::currentPageIndicatorTintColor() const {
  std::lock_guard lock(mutex_);
  return currentPageIndicatorTintColor_;
}

void UIPageControlAppearance::setCurrentPageIndicatorTintColor(std::optional<UIColor> color) {
  std::lock_guard lock(mutex_);
  currentPageIndicatorTintColor_ = color;
}

std::optional<UIColor> UIPageControlAppearance::pageIndicatorTintColor() const {
  std::lock_guard lock(mutex_);
  return pageIndicatorTintColor_;
}

void UIPageControlAppearance::setPageIndicatorTintColor(std::optional<UIColor> color) {
  std::lock_guard lock(mutex_);
  pageIndicatorTintColor_ = color;
}

void UIPageControlAppearance::resetForTesting() {
  std::lock_guard lock(mutex_);
  currentPageIndicatorTintColor_.reset();
  pageIndicatorTintColor_.reset();
}

UIPageControlAppearance& UIPageControl::appearance() {
  // This is a function-local static, so it is built once on first use even when several threads
  // call at the same time.
  static UIPageControlAppearance proxy;
  return proxy;
}

}  // namespace platform::ui
