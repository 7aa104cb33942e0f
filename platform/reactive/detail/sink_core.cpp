/*
 * Moves the sink one way, from live to ended or cancelled, under a mutex. Each exit swaps the
 * upstream, the closures and the end hook out while locked and lets them go only after unlocking.
 * cancel() also cancels the upstream, while end() hands the closures and the hook back to its
 * caller.
 */
#include "platform/reactive/detail/sink_core.h"

namespace platform::reactive::internal {

void SinkCore::cancel() {
  // These are declared before the lock scope, so whatever they take is destroyed after the mutex
  // is released.
  std::shared_ptr<Subscription> upstream;
  std::shared_ptr<void> handlers;
  std::function<void()> hook;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::live) return;
    state_ = State::cancelled;
    upstream.swap(upstream_);
    handlers.swap(handlers_);
    // The end hook is dropped here without being run; only end() hands it on to be called.
    hook.swap(endHook_);
  }
  if (upstream) upstream->cancel();
}

bool SinkCore::notifyWhenEnded(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  if (state_ != State::live) return false;
  endHook_ = std::move(hook);
  return true;
}

void SinkCore::attachUpstream(std::shared_ptr<Subscription> upstream) {
  if (!upstream) return;
  bool refuse = false;
  {
    std::lock_guard lock(mutex_);
    // A cancelled sink, or one already holding an upstream, cancels the newcomer outside the lock.
    if (state_ == State::cancelled || upstream_) {
      refuse = true;  // cancelled before it arrived, or a second subscription
    } else if (state_ == State::live) {
      upstream_ = upstream;
    }
  }
  if (refuse) upstream->cancel();
}

std::shared_ptr<void> SinkCore::liveHandlers() const {
  std::lock_guard lock(mutex_);
  return state_ == State::live ? handlers_ : nullptr;
}

SinkCore::Ended SinkCore::end() {
  Ended ended;
  std::shared_ptr<Subscription> upstream;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::live) return ended;
    state_ = State::ended;
    upstream.swap(upstream_);
    ended.handlers.swap(handlers_);
    ended.hook.swap(endHook_);
  }
  return ended;
}

}  // namespace platform::reactive::internal
