// The bookkeeping of flatMap: the upstream subscription, one entry per inner publisher, and when the
// merged stream finishes (upstream and every inner finished) or fails (the first failure wins and
// cancels the rest). It is the subscription handed downstream: cancel() stops upstream and inners.
#ifndef PLATFORM_REACTIVE_DETAIL_MERGE_CORE_H_
#define PLATFORM_REACTIVE_DETAIL_MERGE_CORE_H_

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/reactive/subscription.h"

namespace platform::reactive::internal {

class MergeCore final : public Subscription {
 public:
  void setUpstream(std::shared_ptr<Subscription> upstream);
  // An inner publisher is about to start: its id, or 0 when the merged stream is over.
  std::uint64_t beginInner();
  void setInner(std::uint64_t id, std::shared_ptr<Subscription> inner);
  // True when this finish completes the merged stream.
  bool innerFinished(std::uint64_t id);
  bool upstreamFinished();
  // True when this failure ends the merged stream; upstream and the other inners are then cancelled.
  bool fail();
  bool live() const;
  void cancel() override;

  // Held while events go downstream, so inners on different threads deliver one at a time.
  std::recursive_mutex& deliveryMutex() { return delivery_; }

 private:
  bool stopAll();

  mutable std::mutex mutex_;
  std::recursive_mutex delivery_;
  bool over_ = false;
  bool upstreamDone_ = false;
  std::uint64_t nextId_ = 1;
  std::shared_ptr<Subscription> upstream_;
  std::map<std::uint64_t, std::shared_ptr<Subscription>> inners_;
};

}  // namespace platform::reactive::internal

#endif  // PLATFORM_REACTIVE_DETAIL_MERGE_CORE_H_
