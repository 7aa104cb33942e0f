// The shared state of a subject or Future: its subscribers, its current value and its end.
//
// Subscribers and values are type-erased (the typed front casts them back). Every member is safe from
// any thread; the lock is never held while a subscriber is called or released.
#ifndef PLATFORM_REACTIVE_DETAIL_SUBJECT_CORE_H_
#define PLATFORM_REACTIVE_DETAIL_SUBJECT_CORE_H_

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/reactive/completion.h"
#include "platform/reactive/subscription.h"

namespace platform::reactive::internal {

class SubjectCore : public std::enable_shared_from_this<SubjectCore> {
 public:
  enum class Replay {
    none,          // PassthroughSubject: late subscribers get later values only
    current,       // CurrentValueSubject: a new subscriber first gets the current value
    currentAndEnd  // Future: the result is replayed even after the end
  };

  explicit SubjectCore(Replay replay, std::shared_ptr<const void> initial = nullptr)
      : replay_(replay), current_(std::move(initial)) {}

  // Step one of a subscription: registers the subscriber (not yet sent to) and returns the
  // subscription to hand it. Id 0 when the subject has already ended.
  struct Attached {
    std::uint64_t id = 0;
    std::shared_ptr<Subscription> subscription;
  };
  Attached attach(std::shared_ptr<void> subscriber);

  // Step two, after the subscriber has its subscription: starts sending to it and returns what it
  // must get first (nothing when it cancelled meanwhile).
  struct Catchup {
    std::shared_ptr<const void> value;
    std::optional<Completion> completion;
  };
  Catchup activate(std::uint64_t id);

  // Records `value` (kept when the subject replays) and returns the subscribers to send it to:
  // none once the subject has ended.
  std::vector<std::shared_ptr<void>> prepareValue(std::shared_ptr<const void> value);
  // Ends the subject once, optionally with a last value; returns the subscribers to send the value and
  // the completion to (empty when it had already ended, and then `ended` is false).
  std::vector<std::shared_ptr<void>> prepareEnd(const Completion& completion, std::shared_ptr<const void> lastValue,
                                                bool& ended);
  std::shared_ptr<const void> current() const;
  void detach(std::uint64_t id);

 private:
  struct Entry {
    std::shared_ptr<void> subscriber;
    bool active = false;
  };

  const Replay replay_;
  mutable std::mutex mutex_;
  std::shared_ptr<const void> current_;
  std::optional<Completion> completion_;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, Entry> entries_;
};

}  // namespace platform::reactive::internal

#endif  // PLATFORM_REACTIVE_DETAIL_SUBJECT_CORE_H_
