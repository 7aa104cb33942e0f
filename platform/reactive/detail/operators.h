// The subscribers that carry each operator's events downstream, and the operators' definitions.
// any_publisher.h includes it at its end; included first, it includes any_publisher.h itself.
#ifndef PLATFORM_REACTIVE_DETAIL_OPERATORS_H_
#define PLATFORM_REACTIVE_DETAIL_OPERATORS_H_

#include <mutex>
#include <optional>

#include "platform/reactive/any_publisher.h"
#include "platform/reactive/detail/merge_core.h"
#include "platform/reactive/detail/relay_core.h"
#include "platform/reactive/detail/sink.h"
#include "platform/reactive/thrown_error.h"

namespace platform::reactive::internal {

// Applies the shared transform to each value and passes the subscription and the completion
// through unchanged. It keeps no state, so an exception from the transform propagates to whoever
// called receiveValue.
template <class In, class Out>
class MapRelay final : public Subscriber<In> {
 public:
  using Transform = std::function<Out(const In&)>;
  MapRelay(std::shared_ptr<Subscriber<Out>> down, std::shared_ptr<const Transform> transform)
      : down_(std::move(down)), transform_(std::move(transform)) {}
  void receiveSubscription(std::shared_ptr<Subscription> s) override { down_->receiveSubscription(std::move(s)); }
  void receiveValue(const In& value) override { down_->receiveValue((*transform_)(value)); }
  void receiveCompletion(const Completion& completion) override { down_->receiveCompletion(completion); }

 private:
  std::shared_ptr<Subscriber<Out>> down_;
  std::shared_ptr<const Transform> transform_;
};

template <class In, class Out>
class TryMapRelay final : public Subscriber<In> {
 public:
  using Transform = std::function<Out(const In&)>;
  TryMapRelay(std::shared_ptr<Subscriber<Out>> down, std::shared_ptr<const Transform> transform)
      : down_(std::move(down)), transform_(std::move(transform)), core_(std::make_shared<RelayCore>()) {}
  // Downstream gets the RelayCore rather than upstream's subscription, so a cancel marks this
  // relay as cancelled before it reaches upstream.
  void receiveSubscription(std::shared_ptr<Subscription> s) override {
    core_->setUpstream(std::move(s));
    down_->receiveSubscription(core_);
  }
  void receiveValue(const In& value) override {
    // Values that arrive after the relay ended or was cancelled are dropped, so nothing follows a
    // failure caused by an earlier throw.
    if (!core_->live()) return;
    // Holding the result in an optional lets the value be sent outside the try, so a throw from
    // downstream's receiveValue is not turned into this stream's failure.
    std::optional<Out> out;
    ErrorPtr error;
    try {
      out.emplace((*transform_)(value));
    } catch (...) {
      error = errorFromCurrentException();
    }
    if (out) {
      down_->receiveValue(*out);
    } else if (core_->abort()) {
      down_->receiveCompletion(Completion::failure(std::move(error)));
    }
  }
  void receiveCompletion(const Completion& completion) override {
    // end() is false after an abort or a downstream cancel, which keeps the completion from being
    // sent twice or after a cancel.
    if (core_->end()) down_->receiveCompletion(completion);
  }

 private:
  std::shared_ptr<Subscriber<Out>> down_;
  std::shared_ptr<const Transform> transform_;
  std::shared_ptr<RelayCore> core_;
};

// Passes only failures through the transform; values and a finished completion pass through
// unchanged. If the transform returns null, Completion::failure keeps the result as a failure with
// no error.
template <class T>
class MapErrorRelay final : public Subscriber<T> {
 public:
  using Transform = std::function<ErrorPtr(const ErrorPtr&)>;
  MapErrorRelay(std::shared_ptr<Subscriber<T>> down, std::shared_ptr<const Transform> transform)
      : down_(std::move(down)), transform_(std::move(transform)) {}
  void receiveSubscription(std::shared_ptr<Subscription> s) override { down_->receiveSubscription(std::move(s)); }
  void receiveValue(const T& value) override { down_->receiveValue(value); }
  void receiveCompletion(const Completion& completion) override {
    down_->receiveCompletion(completion.isFailure() ? Completion::failure((*transform_)(completion.error()))
                                                    : completion);
  }

 private:
  std::shared_ptr<Subscriber<T>> down_;
  std::shared_ptr<const Transform> transform_;
};

template <class T>
class HandleEventsRelay final : public Subscriber<T> {
 public:
  // The cancel hook captures the handlers by shared pointer, so it stays valid after this relay is
  // gone. RelayCore runs it only when downstream cancels a live stream.
  HandleEventsRelay(std::shared_ptr<Subscriber<T>> down, std::shared_ptr<const EventHandlers<T>> handlers)
      : down_(std::move(down)), handlers_(std::move(handlers)), core_(std::make_shared<RelayCore>([h = handlers_] {
          if (h->receiveCancel) h->receiveCancel();
        })) {}
  void receiveSubscription(std::shared_ptr<Subscription> s) override {
    core_->setUpstream(std::move(s));
    // The subscription handler runs once upstream is stored and before downstream sees the
    // subscription.
    if (handlers_->receiveSubscription) handlers_->receiveSubscription();
    down_->receiveSubscription(core_);
  }
  void receiveValue(const T& value) override {
    if (!core_->live()) return;
    if (handlers_->receiveOutput) handlers_->receiveOutput(value);
    down_->receiveValue(value);
  }
  void receiveCompletion(const Completion& completion) override {
    if (!core_->end()) return;
    if (handlers_->receiveCompletion) handlers_->receiveCompletion(completion);
    down_->receiveCompletion(completion);
  }

 private:
  std::shared_ptr<Subscriber<T>> down_;
  std::shared_ptr<const EventHandlers<T>> handlers_;
  std::shared_ptr<RelayCore> core_;
};

// Posts each value and the completion as tasks on queue_, in the order they arrive. The tasks
// capture down_ and core_ by shared pointer, so they outlive the relay.
template <class T>
class ReceiveOnRelay final : public Subscriber<T> {
 public:
  ReceiveOnRelay(std::shared_ptr<Subscriber<T>> down, std::shared_ptr<dispatch::DispatchQueue> queue)
      : down_(std::move(down)), queue_(std::move(queue)), core_(std::make_shared<RelayCore>()) {}
  void receiveSubscription(std::shared_ptr<Subscription> s) override {
    core_->setUpstream(std::move(s));
    down_->receiveSubscription(core_);
  }
  void receiveValue(const T& value) override {
    if (!core_->live()) return;
    queue_->async([down = down_, core = core_, value] {
      // Checking cancelled() inside the task drops events still queued when downstream cancels.
      // ended_ is not checked, because the completion task itself is posted only after end().
      if (!core->cancelled()) down->receiveValue(value);
    });
  }
  void receiveCompletion(const Completion& completion) override {
    // The end is recorded on the sending thread, so values that arrive after the completion are
    // dropped before they are queued.
    if (!core_->end()) return;
    queue_->async([down = down_, core = core_, completion] {
      if (!core->cancelled()) down->receiveCompletion(completion);
    });
  }

 private:
  std::shared_ptr<Subscriber<T>> down_;
  std::shared_ptr<dispatch::DispatchQueue> queue_;
  std::shared_ptr<RelayCore> core_;
};

// Receives one inner publisher's events under the id that MergeCore gave it. Its subscription is
// filed in the core rather than passed on, because downstream only ever holds the MergeCore.
template <class U>
class FlatMapInner final : public Subscriber<U> {
 public:
  FlatMapInner(std::shared_ptr<Subscriber<U>> down, std::shared_ptr<MergeCore> core, std::uint64_t id)
      : down_(std::move(down)), core_(std::move(core)), id_(id) {}
  void receiveSubscription(std::shared_ptr<Subscription> s) override { core_->setInner(id_, std::move(s)); }
  void receiveValue(const U& value) override {
    // The delivery mutex serialises values from inners on different threads. Because it is
    // recursive, a downstream call that leads back into this merge on the same thread can lock it
    // again.
    std::lock_guard lock(core_->deliveryMutex());
    // live() is checked under the same lock that the completion is sent under after over_ is set,
    // so no value reaches downstream after the completion.
    if (core_->live()) down_->receiveValue(value);
  }
  void receiveCompletion(const Completion& completion) override {
    // A finish ends the merge only when it is the last open inner and upstream has finished. A
    // failure ends it at once unless it has already ended. Example: upstream has finished and
    // inners 1 and 2 are open; 1 finishing returns false, and then 2 finishing returns true and
    // sends the completion.
    bool ends = completion.isFinished() ? core_->innerFinished(id_) : core_->fail();
    if (!ends) return;
    std::lock_guard lock(core_->deliveryMutex());
    down_->receiveCompletion(completion);
  }

 private:
  std::shared_ptr<Subscriber<U>> down_;
  std::shared_ptr<MergeCore> core_;
  std::uint64_t id_;
};

// For each upstream value, subscribes to the publisher that the transform makes. All inners share
// this relay's MergeCore and its downstream subscriber.
template <class T, class U>
class FlatMapOuter final : public Subscriber<T> {
 public:
  using Transform = std::function<AnyPublisher<U>(const T&)>;
  FlatMapOuter(std::shared_ptr<Subscriber<U>> down, std::shared_ptr<const Transform> transform)
      : down_(std::move(down)), transform_(std::move(transform)), core_(std::make_shared<MergeCore>()) {}
  void receiveSubscription(std::shared_ptr<Subscription> s) override {
    core_->setUpstream(std::move(s));
    down_->receiveSubscription(core_);
  }
  void receiveValue(const T& value) override {
    // The id is registered before subscribing, so an inner that completes synchronously inside
    // subscribe() finds its entry, and an upstream finish in the meantime cannot complete the
    // merge while the inner is still open.
    std::uint64_t id = core_->beginInner();
    // Zero means the merge has already ended or been cancelled, so no inner publisher is made.
    if (id == 0) return;
    (*transform_)(value).subscribe(std::make_shared<FlatMapInner<U>>(down_, core_, id));
  }
  void receiveCompletion(const Completion& completion) override {
    bool ends = completion.isFinished() ? core_->upstreamFinished() : core_->fail();
    if (!ends) return;
    std::lock_guard lock(core_->deliveryMutex());
    down_->receiveCompletion(completion);
  }

 private:
  std::shared_ptr<Subscriber<U>> down_;
  std::shared_ptr<const Transform> transform_;
  std::shared_ptr<MergeCore> core_;
};

}  // namespace platform::reactive::internal

namespace platform::reactive {

// The Sink is both the subscriber and the returned Cancellable, so the handle cancels exactly the
// subscription made here.
template <class Self, class T>
AnyCancellable Publisher<Self, T>::sink(std::function<void(const Completion&)> receiveCompletion,
                                        std::function<void(const T&)> receiveValue) const {
  auto sink = std::make_shared<internal::Sink<T>>(std::move(receiveCompletion), std::move(receiveValue));
  erased().subscribe(sink);
  return AnyCancellable(std::static_pointer_cast<Cancellable>(sink));
}

template <class Self, class T>
AnyCancellable Publisher<Self, T>::sink(std::function<void(const T&)> receiveValue) const {
  return sink(std::function<void(const Completion&)>(), std::move(receiveValue));
}

template <class Self, class T>
template <class F>
AnyPublisher<internal::MapOutput<F, T>> Publisher<Self, T>::map(F transform) const {
  using U = internal::MapOutput<F, T>;
  using Relay = internal::MapRelay<T, U>;
  // The transform is wrapped once in a shared pointer, and every subscription of the returned
  // publisher shares it.
  auto fn = std::make_shared<const typename Relay::Transform>(std::move(transform));
  // The result is cold: each subscriber gets its own relay and its own subscription to upstream.
  return AnyPublisher<U>([upstream = erased(), fn](std::shared_ptr<Subscriber<U>> down) {
    upstream.subscribe(std::make_shared<Relay>(std::move(down), fn));
  });
}

template <class Self, class T>
template <class F>
AnyPublisher<internal::MapOutput<F, T>> Publisher<Self, T>::tryMap(F transform) const {
  using U = internal::MapOutput<F, T>;
  using Relay = internal::TryMapRelay<T, U>;
  auto fn = std::make_shared<const typename Relay::Transform>(std::move(transform));
  return AnyPublisher<U>([upstream = erased(), fn](std::shared_ptr<Subscriber<U>> down) {
    upstream.subscribe(std::make_shared<Relay>(std::move(down), fn));
  });
}

template <class Self, class T>
template <class F>
AnyPublisher<internal::FlatMapOutput<F, T>> Publisher<Self, T>::flatMap(F transform) const {
  using U = internal::FlatMapOutput<F, T>;
  using Relay = internal::FlatMapOuter<T, U>;
  // The transform may return any publisher type; erasing it here means FlatMapOuter deals with
  // AnyPublisher alone.
  auto fn = std::make_shared<const typename Relay::Transform>(
      [transform = std::move(transform)](const T& value) { return transform(value).eraseToAnyPublisher(); });
  return AnyPublisher<U>([upstream = erased(), fn](std::shared_ptr<Subscriber<U>> down) {
    upstream.subscribe(std::make_shared<Relay>(std::move(down), fn));
  });
}

template <class Self, class T>
AnyPublisher<T> Publisher<Self, T>::mapError(std::function<ErrorPtr(const ErrorPtr&)> transform) const {
  using Relay = internal::MapErrorRelay<T>;
  auto fn = std::make_shared<const typename Relay::Transform>(std::move(transform));
  return AnyPublisher<T>([upstream = erased(), fn](std::shared_ptr<Subscriber<T>> down) {
    upstream.subscribe(std::make_shared<Relay>(std::move(down), fn));
  });
}

template <class Self, class T>
AnyPublisher<T> Publisher<Self, T>::receive(std::shared_ptr<dispatch::DispatchQueue> on) const {
  return AnyPublisher<T>([upstream = erased(), queue = std::move(on)](std::shared_ptr<Subscriber<T>> down) {
    upstream.subscribe(std::make_shared<internal::ReceiveOnRelay<T>>(std::move(down), queue));
  });
}

template <class Self, class T>
AnyPublisher<T> Publisher<Self, T>::handleEvents(EventHandlers<T> handlers) const {
  // Every subscription's relay, and that relay's cancel hook, share these handlers.
  auto shared = std::make_shared<const EventHandlers<T>>(std::move(handlers));
  return AnyPublisher<T>([upstream = erased(), shared](std::shared_ptr<Subscriber<T>> down) {
    upstream.subscribe(std::make_shared<internal::HandleEventsRelay<T>>(std::move(down), shared));
  });
}

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_DETAIL_OPERATORS_H_
