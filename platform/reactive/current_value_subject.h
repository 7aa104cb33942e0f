// Stand-in for CurrentValueSubject<Output, Error>: keeps a current value and sends it to each new
// subscriber first, then every later value.
//
// A handle (copies share one subject) with PassthroughSubject's thread contract; value() is safe from
// any thread. After the end, new subscribers get only the completion.
#ifndef PLATFORM_REACTIVE_CURRENT_VALUE_SUBJECT_H_
#define PLATFORM_REACTIVE_CURRENT_VALUE_SUBJECT_H_

#include "platform/reactive/detail/subject_core.h"
#include "platform/reactive/detail/subject_front.h"

namespace platform::reactive {

template <class T>
class CurrentValueSubject : public Publisher<CurrentValueSubject<T>, T> {
 public:
  explicit CurrentValueSubject(T value)
      : core_(std::make_shared<internal::SubjectCore>(internal::SubjectCore::Replay::current,
                                                      std::make_shared<const T>(std::move(value)))) {}

  // Replaces the current value and sends it; ignored after the end.
  void send(const T& value) const { internal::sendValue<T>(*core_, std::make_shared<const T>(value), value); }
  void send(const Completion& completion) const { internal::sendEnd<T>(*core_, completion, nullptr); }
  T value() const { return *std::static_pointer_cast<const T>(core_->current()); }
  AnyPublisher<T> eraseToAnyPublisher() const { return internal::subjectPublisher<T>(core_); }

 private:
  std::shared_ptr<internal::SubjectCore> core_;
};

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_CURRENT_VALUE_SUBJECT_H_
