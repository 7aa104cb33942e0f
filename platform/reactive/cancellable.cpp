/*
 * Implements cancellation handles and the set that keeps them. An AnyCancellable owns a shared
 * Cancellable target, and Cancellables stores handles under increasing ids in a mutex-guarded map
 * inside a shared Impl. insert() registers an end hook that holds only a weak pointer to that
 * Impl, so a subscription ending by itself removes its entry from any thread, and a hook firing
 * after the set is gone does nothing. Removed entries are destroyed only after the lock is
 * released, so their cancels never run while the mutex is held.
 */
#include "platform/reactive/cancellable.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/reactive/subscription.h"

namespace platform::reactive {
namespace {

class FunctionCancellable final : public Cancellable {
 public:
  explicit FunctionCancellable(std::function<void()> cancel) : subscription_(std::move(cancel)) {}
  void cancel() override { subscription_.cancel(); }

 private:
  SimpleSubscription subscription_;
};

}  // namespace

AnyCancellable::AnyCancellable(std::function<void()> cancel)
    : target_(std::make_shared<FunctionCancellable>(std::move(cancel))) {}

AnyCancellable& AnyCancellable::operator=(AnyCancellable&& other) noexcept {
  if (this != &other) {
    // The old target is cancelled first, so assigning over a live handle stops its subscription
    // instead of silently dropping it.
    cancel();
    target_ = std::move(other.target_);
  }
  return *this;
}

void AnyCancellable::cancel() {
  // Moving target_ out before cancelling leaves this empty, so a second cancel() or the later
  // destructor does nothing.
  if (auto target = std::move(target_)) target->cancel();
}

void AnyCancellable::store(Cancellables& set) && { set.insert(std::move(*this)); }

struct Cancellables::Impl {
  mutable std::mutex mutex;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, AnyCancellable> entries;

  void remove(std::uint64_t id) {
    AnyCancellable removed;  // cancelled (a no-op for an ended subscription) after the lock is released
    std::lock_guard lock(mutex);
    auto it = entries.find(id);
    if (it == entries.end()) return;
    removed = std::move(it->second);
    entries.erase(it);
  }
};

Cancellables::Cancellables() : impl_(std::make_shared<Impl>()) {}

Cancellables::~Cancellables() { removeAll(); }

void Cancellables::insert(AnyCancellable cancellable) {
  std::shared_ptr<Cancellable> target = cancellable.target();
  if (!target) return;
  std::uint64_t id;
  {
    std::lock_guard lock(impl_->mutex);
    id = impl_->nextId++;
    impl_->entries.emplace(id, std::move(cancellable));
  }
  // Registered after insertion, so an end on another thread always finds the entry to remove.
  std::weak_ptr<Impl> weak = impl_;
  bool live = target->notifyWhenEnded([weak, id] {
    if (auto impl = weak.lock()) impl->remove(id);
  });
  // False means the subscription already ended or was cancelled and kept no hook, so the entry is
  // removed here instead of waiting for a hook that will never run.
  if (!live) impl_->remove(id);
}

void Cancellables::removeAll() {
  std::map<std::uint64_t, AnyCancellable> taken;
  {
    std::lock_guard lock(impl_->mutex);
    taken.swap(impl_->entries);
  }
  // `taken` is destroyed here, outside the lock: each entry cancels its subscription.
}

std::size_t Cancellables::size() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->entries.size();
}

}  // namespace platform::reactive
