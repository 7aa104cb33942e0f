// Stand-in for Future<Output, Error>: runs its closure once, at creation, and hands it a promise; the
// first call of the promise settles the future. Every subscriber, before or after that, gets the
// value and `finished`, or the failure.
//
// A handle (copies share one future). Thread contract: the promise may be called from any thread,
// more than once (later calls are ignored); subscribers present at that moment are called on that
// thread, later ones on their subscribing thread. Cancelling forgets the subscriber.
//
//   Future<int>([](auto promise) { promise(42); });
//   Future<int>([](auto promise) { promise(std::unexpected(error)); });
#ifndef PLATFORM_REACTIVE_FUTURE_H_
#define PLATFORM_REACTIVE_FUTURE_H_

#include <expected>
#include <functional>

#include "platform/reactive/detail/subject_core.h"
#include "platform/reactive/detail/subject_front.h"

namespace platform::reactive {

template <class T>
class Future : public Publisher<Future<T>, T> {
 public:
  using Result = std::expected<T, ErrorPtr>;
  using Promise = std::function<void(Result)>;

  explicit Future(const std::function<void(Promise)>& attempt)
      : core_(std::make_shared<internal::SubjectCore>(internal::SubjectCore::Replay::currentAndEnd)) {
    attempt([core = core_](Result result) {
      if (result) {
        internal::sendEnd<T>(*core, Completion::finished(), std::make_shared<const T>(std::move(*result)));
      } else {
        internal::sendEnd<T>(*core, Completion::failure(std::move(result.error())), nullptr);
      }
    });
  }

  AnyPublisher<T> eraseToAnyPublisher() const { return internal::subjectPublisher<T>(core_); }

 private:
  std::shared_ptr<internal::SubjectCore> core_;
};

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_FUTURE_H_
