// The state behind sink(): live, ended by its publisher, or cancelled, and what each end releases.
#ifndef PLATFORM_REACTIVE_DETAIL_SINK_CORE_H_
#define PLATFORM_REACTIVE_DETAIL_SINK_CORE_H_

#include <functional>
#include <memory>
#include <mutex>

#include "platform/reactive/cancellable.h"
#include "platform/reactive/subscription.h"

namespace platform::reactive::internal {

// `handlers` is the typed sink's closures, released (outside the lock) when the sink ends or is
// cancelled, so closures that hold their owner do not keep it alive after the subscription is over.
class SinkCore : public Cancellable, public std::enable_shared_from_this<SinkCore> {
 public:
  void cancel() override;
  bool notifyWhenEnded(std::function<void()> hook) override;

 protected:
  explicit SinkCore(std::shared_ptr<void> handlers) : handlers_(std::move(handlers)) {}

  struct Ended {
    std::shared_ptr<void> handlers;  // null when the sink had already ended or was cancelled
    std::function<void()> hook;
  };

  void attachUpstream(std::shared_ptr<Subscription> upstream);
  std::shared_ptr<void> liveHandlers() const;
  Ended end();

 private:
  enum class State { live, ended, cancelled };

  mutable std::mutex mutex_;
  State state_ = State::live;
  std::shared_ptr<Subscription> upstream_;
  std::shared_ptr<void> handlers_;
  std::function<void()> endHook_;
};

}  // namespace platform::reactive::internal

#endif  // PLATFORM_REACTIVE_DETAIL_SINK_CORE_H_
