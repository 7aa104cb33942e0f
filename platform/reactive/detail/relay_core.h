// The subscription an operator hands downstream: it forwards cancel() upstream and remembers whether
// the stream ended (a terminal event passed) or was cancelled from downstream.
#ifndef PLATFORM_REACTIVE_DETAIL_RELAY_CORE_H_
#define PLATFORM_REACTIVE_DETAIL_RELAY_CORE_H_

#include <functional>
#include <memory>
#include <mutex>

#include "platform/reactive/subscription.h"

namespace platform::reactive::internal {

class RelayCore final : public Subscription {
 public:
  // `onCancel` runs once when downstream cancels a live stream, before the cancel goes upstream.
  explicit RelayCore(std::function<void()> onCancel = {}) : onCancel_(std::move(onCancel)) {}

  // Keeps the upstream subscription, or cancels it at once when downstream has already cancelled.
  void setUpstream(std::shared_ptr<Subscription> upstream);
  // Neither ended nor cancelled.
  bool live() const;
  bool cancelled() const;
  // Records a terminal event from upstream; true when this call ended the stream.
  bool end();
  // Ends the stream because the operator failed, cancelling upstream; true when this call ended it.
  bool abort();
  void cancel() override;

 private:
  // Marks the stream ended and hands over what it held; false when it had already ended or
  // been cancelled. The caller destroys the two outside the lock.
  bool detach(std::shared_ptr<Subscription>& upstream, std::function<void()>& onCancel);

  mutable std::mutex mutex_;
  bool ended_ = false;
  bool cancelled_ = false;
  std::shared_ptr<Subscription> upstream_;
  std::function<void()> onCancel_;
};

}  // namespace platform::reactive::internal

#endif  // PLATFORM_REACTIVE_DETAIL_RELAY_CORE_H_
