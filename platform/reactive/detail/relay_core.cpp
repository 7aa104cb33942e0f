/*
 * Guards a relay's upstream subscription and cancel hook with two flags under one mutex: end() and
 * abort() set ended_, and cancel() sets cancelled_. Whichever comes first takes the upstream and
 * the hook, so only one of them acts on them. Upstream is cancelled and the hook is run outside
 * the lock.
 */
#include "platform/reactive/detail/relay_core.h"

namespace platform::reactive::internal {

void RelayCore::setUpstream(std::shared_ptr<Subscription> upstream) {
  if (!upstream) return;
  {
    std::lock_guard lock(mutex_);
    if (!cancelled_ && !ended_ && !upstream_) {
      upstream_ = std::move(upstream);
      return;
    }
    if (ended_ && !cancelled_ && !upstream_) return;  // ended before its subscription arrived: nothing to stop
  }
  upstream->cancel();
}

bool RelayCore::live() const {
  std::lock_guard lock(mutex_);
  return !ended_ && !cancelled_;
}

bool RelayCore::cancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

bool RelayCore::detach(std::shared_ptr<Subscription>& upstream, std::function<void()>& onCancel) {
  std::lock_guard lock(mutex_);
  if (ended_ || cancelled_) return false;
  ended_ = true;
  upstream.swap(upstream_);
  onCancel.swap(onCancel_);
  return true;
}

bool RelayCore::end() {
  // Both are destroyed on return, after detach's lock is released; upstream is not cancelled
  // because it already sent its terminal event.
  std::shared_ptr<Subscription> upstream;
  std::function<void()> onCancel;
  return detach(upstream, onCancel);
}

bool RelayCore::abort() {
  std::shared_ptr<Subscription> upstream;
  std::function<void()> onCancel;
  if (!detach(upstream, onCancel)) return false;
  if (upstream) upstream->cancel();
  return true;
}

void RelayCore::cancel() {
  std::shared_ptr<Subscription> upstream;
  std::function<void()> onCancel;
  {
    std::lock_guard lock(mutex_);
    if (cancelled_) return;
    cancelled_ = true;
    // A cancel after the end still sets cancelled_, which ReceiveOnRelay checks to drop queued
    // events, but it runs no hook and cancels nothing.
    if (ended_) return;
    upstream.swap(upstream_);
    onCancel.swap(onCancel_);
  }
  if (onCancel) onCancel();
  if (upstream) upstream->cancel();
}

}  // namespace platform::reactive::internal
