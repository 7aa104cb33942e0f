// Stand-in for PassthroughSubject<Output, Error>: sends each value to the subscribers it has now.
//
// A PassthroughSubject is a handle: copies share one subject. Thread contract: send() and subscribing
// are safe from any thread. Subscribers are called on the sending thread, outside the subject's lock,
// over a snapshot taken at the send. The subject ends once: later sends are ignored, and a subscriber
// that comes after the end gets the completion at once.
#ifndef PLATFORM_REACTIVE_PASSTHROUGH_SUBJECT_H_
#define PLATFORM_REACTIVE_PASSTHROUGH_SUBJECT_H_

#include "platform/reactive/detail/subject_core.h"
#include "platform/reactive/detail/subject_front.h"

namespace platform::reactive {

template <class T>
class PassthroughSubject : public Publisher<PassthroughSubject<T>, T> {
 public:
  PassthroughSubject() : core_(std::make_shared<internal::SubjectCore>(internal::SubjectCore::Replay::none)) {}

  void send(const T& value) const { internal::sendValue<T>(*core_, nullptr, value); }
  void send(const Completion& completion) const { internal::sendEnd<T>(*core_, completion, nullptr); }
  AnyPublisher<T> eraseToAnyPublisher() const { return internal::subjectPublisher<T>(core_); }

 private:
  std::shared_ptr<internal::SubjectCore> core_;
};

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_PASSTHROUGH_SUBJECT_H_
