// The typed side shared by the subjects and Future: subscribing to a SubjectCore and sending to it.
#ifndef PLATFORM_REACTIVE_DETAIL_SUBJECT_FRONT_H_
#define PLATFORM_REACTIVE_DETAIL_SUBJECT_FRONT_H_

#include "platform/reactive/any_publisher.h"
#include "platform/reactive/detail/subject_core.h"

namespace platform::reactive::internal {

template <class T>
AnyPublisher<T> subjectPublisher(std::shared_ptr<SubjectCore> core) {
  return AnyPublisher<T>([core = std::move(core)](std::shared_ptr<Subscriber<T>> subscriber) {
    auto attached = core->attach(subscriber);
    subscriber->receiveSubscription(std::move(attached.subscription));
    SubjectCore::Catchup catchup = core->activate(attached.id);
    if (catchup.value) subscriber->receiveValue(*std::static_pointer_cast<const T>(catchup.value));
    if (catchup.completion) subscriber->receiveCompletion(*catchup.completion);
  });
}

// `stored` is the value as the core keeps it (null when the subject does not keep values).
template <class T>
void sendValue(SubjectCore& core, std::shared_ptr<const void> stored, const T& value) {
  for (auto& target : core.prepareValue(std::move(stored))) {
    std::static_pointer_cast<Subscriber<T>>(target)->receiveValue(value);
  }
}

template <class T>
void sendEnd(SubjectCore& core, const Completion& completion, std::shared_ptr<const T> lastValue) {
  bool ended = false;
  auto targets = core.prepareEnd(completion, lastValue, ended);
  for (auto& target : targets) {
    auto subscriber = std::static_pointer_cast<Subscriber<T>>(target);
    if (lastValue) subscriber->receiveValue(*lastValue);
    subscriber->receiveCompletion(completion);
  }
}

}  // namespace platform::reactive::internal

#endif  // PLATFORM_REACTIVE_DETAIL_SUBJECT_FRONT_H_
