/*
 * Keeps a subject's subscribers in an id-ordered map, each inactive until activate(), along with
 * the replayed value and a single completion, all under one mutex. Publishing takes two steps:
 * prepareValue or prepareEnd snapshot the active subscribers under the lock and return them for
 * the caller to call unlocked. Entries removed by an end or a detach are moved into locals
 * declared before the lock, so they are released only after it is let go.
 */
#include "platform/reactive/detail/subject_core.h"

namespace platform::reactive::internal {
namespace {

class SubjectSubscription final : public Subscription {
 public:
  SubjectSubscription(std::weak_ptr<SubjectCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  void cancel() override {
    // The pointer is weak, so an outstanding subscription does not keep the subject alive; once
    // the subject is gone, cancel does nothing.
    if (auto core = core_.lock()) core->detach(id_);
  }

 private:
  std::weak_ptr<SubjectCore> core_;
  std::uint64_t id_;
};

}  // namespace

SubjectCore::Attached SubjectCore::attach(std::shared_ptr<void> subscriber) {
  Attached attached;
  {
    std::lock_guard lock(mutex_);
    // After the end nothing is registered and the id stays 0, which activate never finds, so it
    // replays the end instead.
    if (!completion_) {
      attached.id = nextId_++;
      entries_.emplace(attached.id, Entry{std::move(subscriber), false});
    }
  }
  attached.subscription = std::make_shared<SubjectSubscription>(weak_from_this(), attached.id);
  return attached;
}

SubjectCore::Catchup SubjectCore::activate(std::uint64_t id) {
  Catchup catchup;
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) {
    // Attached after the end, or the end came between attach and activate (a subscriber that
    // cancelled meanwhile ignores this).
    if (!completion_) return catchup;
    catchup.completion = completion_;
    if (replay_ == Replay::currentAndEnd) catchup.value = current_;
    return catchup;
  }
  it->second.active = true;
  // With replay none nothing is sent; with current or currentAndEnd the current value is sent if
  // one exists.
  if (replay_ != Replay::none) catchup.value = current_;
  return catchup;
}

std::vector<std::shared_ptr<void>> SubjectCore::prepareValue(std::shared_ptr<const void> value) {
  std::vector<std::shared_ptr<void>> targets;
  std::shared_ptr<const void> previous;
  std::lock_guard lock(mutex_);
  if (completion_) return targets;
  // Without replay the value is not stored and current_ is left as it was; the value it replaces
  // is released after unlocking.
  if (replay_ != Replay::none) {
    previous = std::move(current_);
    current_ = std::move(value);
  }
  targets.reserve(entries_.size());
  for (auto& [id, entry] : entries_) {
    if (entry.active) targets.push_back(entry.subscriber);
  }
  return targets;
}

std::vector<std::shared_ptr<void>> SubjectCore::prepareEnd(const Completion& completion,
                                                           std::shared_ptr<const void> lastValue, bool& ended) {
  std::vector<std::shared_ptr<void>> targets;
  std::map<std::uint64_t, Entry> released;
  std::lock_guard lock(mutex_);
  ended = false;
  if (completion_) return targets;
  ended = true;
  completion_ = completion;
  // A null lastValue keeps the earlier current value for replay.
  if (lastValue) current_ = std::move(lastValue);
  for (auto& [id, entry] : entries_) {
    if (entry.active) targets.push_back(entry.subscriber);
  }
  // Emptying the map means later detaches find nothing.
  released.swap(entries_);
  return targets;
}

std::shared_ptr<const void> SubjectCore::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

void SubjectCore::detach(std::uint64_t id) {
  Entry released;
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  released = std::move(it->second);
  entries_.erase(it);
}

}  // namespace platform::reactive::internal
