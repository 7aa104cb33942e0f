/*
 * Keeps one process-wide application object that records each opened URL under a mutex and passes
 * it to an optional observer. It reports success later, on the main queue, only for the settings
 * URL.
 */
#include "platform/device/application.h"

#include "platform/dispatch/dispatch_queue.h"

namespace platform::device {

UIApplication& UIApplication::shared() {
  static UIApplication* application = new UIApplication();
  return *application;
}

void UIApplication::open(const std::string& url, std::function<void(bool)> completion) {
  dispatch::assertOnMainQueue();
  std::function<void(const std::string&)> observer;
  {
    std::lock_guard lock(mutex_);
    opened_.push_back(url);
    // The observer is copied under the lock and called after the lock is released, so an observer
    // that calls back into this object does not deadlock.
    observer = observer_;
  }
  if (observer) observer(url);
  if (!completion) return;
  const bool success = url == openSettingsURLString;
  dispatch::DispatchQueue::main()->async([completion = std::move(completion), success] { completion(success); });
}

void UIApplication::setOpenObserver(std::function<void(const std::string&)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

std::vector<std::string> UIApplication::openedURLs() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

void UIApplication::clearOpenedURLsForTesting() {
  std::lock_guard lock(mutex_);
  opened_.clear();
}

}  // namespace platform::device
