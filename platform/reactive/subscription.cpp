/*
 * A cancellation flag behind a mutex, with a callback that runs once.
 */
#include "platform/reactive/subscription.h"

namespace platform::reactive {

void SimpleSubscription::cancel() {
  std::function<void()> onCancel;
  {
    std::lock_guard lock(mutex_);
    // Repeated cancels return here, so onCancel runs at most once, after the lock is released.
    if (cancelled_) return;
    cancelled_ = true;
    onCancel.swap(onCancel_);
  }
  if (onCancel) onCancel();
}

bool SimpleSubscription::isCancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

}  // namespace platform::reactive
