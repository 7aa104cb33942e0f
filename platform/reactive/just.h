// Stand-ins for Just and Fail: cold publishers that end at once, on the subscribing thread.
#ifndef PLATFORM_REACTIVE_JUST_H_
#define PLATFORM_REACTIVE_JUST_H_

#include "platform/reactive/any_publisher.h"

namespace platform::reactive {

// Sends its value, then finishes.
template <class T>
class Just : public Publisher<Just<T>, T> {
 public:
  explicit Just(T value) : value_(std::make_shared<const T>(std::move(value))) {}

  AnyPublisher<T> eraseToAnyPublisher() const {
    return AnyPublisher<T>([value = value_](std::shared_ptr<Subscriber<T>> subscriber) {
      auto subscription = std::make_shared<SimpleSubscription>();
      subscriber->receiveSubscription(subscription);
      if (!subscription->isCancelled()) subscriber->receiveValue(*value);
      if (!subscription->isCancelled()) subscriber->receiveCompletion(Completion::finished());
    });
  }

 private:
  std::shared_ptr<const T> value_;
};

// Fails with its error and sends no value.
template <class T>
class Fail : public Publisher<Fail<T>, T> {
 public:
  explicit Fail(ErrorPtr error) : error_(std::move(error)) {}

  AnyPublisher<T> eraseToAnyPublisher() const {
    return AnyPublisher<T>([error = error_](std::shared_ptr<Subscriber<T>> subscriber) {
      auto subscription = std::make_shared<SimpleSubscription>();
      subscriber->receiveSubscription(subscription);
      if (!subscription->isCancelled()) subscriber->receiveCompletion(Completion::failure(error));
    });
  }

 private:
  ErrorPtr error_;
};

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_JUST_H_
