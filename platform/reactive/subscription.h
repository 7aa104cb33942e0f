// Stand-in for Combine's Subscription and Subscriber protocols, with unlimited demand only.
//
// Contract: a publisher calls receiveSubscription() once before anything else, then receiveValue()
// any number of times, then receiveCompletion() at most once. Subscription::cancel() is idempotent,
// callable from any thread, and reaches the publisher's source (a subject forgets the subscriber, a
// transfer stops). There is no request(demand): every subscriber takes all values.
#ifndef PLATFORM_REACTIVE_SUBSCRIPTION_H_
#define PLATFORM_REACTIVE_SUBSCRIPTION_H_

#include <functional>
#include <memory>
#include <mutex>

#include "platform/reactive/completion.h"

namespace platform::reactive {

class Subscription {
 public:
  virtual ~Subscription() = default;
  virtual void cancel() = 0;
};

// A subscription for publishers written by hand: records the cancel and runs `onCancel` once, at the
// first cancel(), outside any lock (then releases it).
class SimpleSubscription final : public Subscription {
 public:
  explicit SimpleSubscription(std::function<void()> onCancel = {}) : onCancel_(std::move(onCancel)) {}
  void cancel() override;
  bool isCancelled() const;

 private:
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  std::function<void()> onCancel_;
};

template <class T>
class Subscriber {
 public:
  virtual ~Subscriber() = default;
  virtual void receiveSubscription(std::shared_ptr<Subscription> subscription) = 0;
  virtual void receiveValue(const T& value) = 0;
  virtual void receiveCompletion(const Completion& completion) = 0;
};

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_SUBSCRIPTION_H_
