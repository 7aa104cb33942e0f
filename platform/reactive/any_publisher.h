// Stand-in for Combine's Publisher protocol and AnyPublisher<Output, Error>, with the operators the
// framework uses. The failure type is always platform::ErrorPtr; demand is always unlimited.
//
// Publisher<Self, T> gives every publisher (AnyPublisher, Just, Fail, Future, the subjects) the
// operators; each operator returns a type-erased AnyPublisher. A publisher is a cheap handle to copy.
// Cold publishers (AnyPublisher built from a subscribe function, Just, Fail, operators over them) start
// anew for each subscriber.
//
// Thread contract: subscribing, sending and cancelling are safe from any thread. Events reach a
// subscriber on the thread that sends them, except after receive(on:). After cancel() returns on a
// thread, no value or completion reaches the sink from that thread's point of view; an event already
// being delivered on another thread may still finish (it never touches freed memory).
//
//   useCase.execute(params)
//       .receive(platform::dispatch::DispatchQueue::main())
//       .sink([](const Completion& c) {...}, [](const Reply& reply) {...})
//       .store(cancellables_);
#ifndef PLATFORM_REACTIVE_ANY_PUBLISHER_H_
#define PLATFORM_REACTIVE_ANY_PUBLISHER_H_

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/reactive/cancellable.h"
#include "platform/reactive/completion.h"
#include "platform/reactive/subscription.h"

namespace platform::reactive {

template <class T>
class AnyPublisher;

namespace internal {
template <class F, class T>
using MapOutput = std::decay_t<std::invoke_result_t<F&, const T&>>;
template <class F, class T>
using FlatMapOutput = typename MapOutput<F, T>::Output;
}  // namespace internal

// The optional closures of handleEvents(); pass them by name:
//   publisher.handleEvents({.receiveCancel = [] {...}})
template <class T>
struct EventHandlers {
  std::function<void()> receiveSubscription = nullptr;
  std::function<void(const T&)> receiveOutput = nullptr;
  std::function<void(const Completion&)> receiveCompletion = nullptr;
  // Called when a subscriber cancels before the publisher ended.
  std::function<void()> receiveCancel = nullptr;
};

template <class Self, class T>
class Publisher {
 public:
  using Output = T;

  // Subscribes with closures; the returned AnyCancellable cancels when destroyed. The closures are
  // released when the subscription ends or is cancelled.
  [[nodiscard]] AnyCancellable sink(std::function<void(const Completion&)> receiveCompletion,
                                    std::function<void(const T&)> receiveValue) const;
  [[nodiscard]] AnyCancellable sink(std::function<void(const T&)> receiveValue) const;

  template <class F>
  AnyPublisher<internal::MapOutput<F, T>> map(F transform) const;
  // Like map; a throw from `transform` cancels upstream and fails the stream with
  // errorFromCurrentException() (thrown_error.h).
  template <class F>
  AnyPublisher<internal::MapOutput<F, T>> tryMap(F transform) const;
  // `transform` returns a publisher (any of this library's); its values are merged downstream. The
  // stream finishes when upstream and every inner publisher finished; the first failure fails it and
  // cancels the rest; cancel() reaches upstream and every inner publisher.
  template <class F>
  AnyPublisher<internal::FlatMapOutput<F, T>> flatMap(F transform) const;
  AnyPublisher<T> mapError(std::function<ErrorPtr(const ErrorPtr&)> transform) const;
  // Delivers values and the completion as tasks on `on`, in the order they came (a value always before
  // the completion); events still queued when the subscriber cancels are dropped.
  AnyPublisher<T> receive(std::shared_ptr<dispatch::DispatchQueue> on) const;
  AnyPublisher<T> handleEvents(EventHandlers<T> handlers) const;

 private:
  AnyPublisher<T> erased() const { return static_cast<const Self&>(*this).eraseToAnyPublisher(); }
};

template <class T>
class AnyPublisher : public Publisher<AnyPublisher<T>, T> {
 public:
  using SubscribeFunction = std::function<void(std::shared_ptr<Subscriber<T>>)>;

  // A publisher that never sends a value or a completion.
  AnyPublisher()
      : AnyPublisher([](std::shared_ptr<Subscriber<T>> subscriber) {
          subscriber->receiveSubscription(std::make_shared<SimpleSubscription>());
        }) {}
  // A publisher written by hand: `subscribe` runs for each subscriber and must call
  // receiveSubscription() first (SimpleSubscription's onCancel is where a transfer is stopped).
  explicit AnyPublisher(SubscribeFunction subscribe)
      : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

  void subscribe(std::shared_ptr<Subscriber<T>> subscriber) const { (*subscribe_)(std::move(subscriber)); }
  AnyPublisher eraseToAnyPublisher() const { return *this; }

 private:
  std::shared_ptr<const SubscribeFunction> subscribe_;
};

}  // namespace platform::reactive

#include "platform/reactive/detail/operators.h"

#endif  // PLATFORM_REACTIVE_ANY_PUBLISHER_H_
