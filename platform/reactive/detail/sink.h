// The subscriber that sink() creates.
#ifndef PLATFORM_REACTIVE_DETAIL_SINK_H_
#define PLATFORM_REACTIVE_DETAIL_SINK_H_

#include <functional>
#include <memory>

#include "platform/reactive/detail/sink_core.h"

namespace platform::reactive::internal {

// Its two closures live in a Handlers block that SinkCore owns type-erased, so cancel or end can
// release them without knowing T.
template <class T>
class Sink final : public SinkCore, public Subscriber<T> {
 public:
  Sink(std::function<void(const Completion&)> receiveCompletion, std::function<void(const T&)> receiveValue)
      : SinkCore(std::make_shared<Handlers>(Handlers{std::move(receiveCompletion), std::move(receiveValue)})) {}

  void receiveSubscription(std::shared_ptr<Subscription> subscription) override {
    attachUpstream(std::move(subscription));
  }

  void receiveValue(const T& value) override {
    // This is null once the sink has ended or been cancelled, so any value arriving after either
    // is dropped.
    auto handlers = std::static_pointer_cast<Handlers>(liveHandlers());
    if (handlers && handlers->value) handlers->value(value);
  }

  void receiveCompletion(const Completion& completion) override {
    auto self = shared_from_this();  // the end hook may drop the last outside reference
    // Only the first end gets the handlers and the hook; a repeated completion, or one after
    // cancel, returns at the next line.
    Ended ended = end();
    if (!ended.handlers) return;
    {
      auto handlers = std::static_pointer_cast<Handlers>(std::move(ended.handlers));
      if (handlers->completion) handlers->completion(completion);
    }
    if (ended.hook) ended.hook();
  }

 private:
  struct Handlers {
    std::function<void(const Completion&)> completion;
    std::function<void(const T&)> value;
  };
};

}  // namespace platform::reactive::internal

#endif  // PLATFORM_REACTIVE_DETAIL_SINK_H_
