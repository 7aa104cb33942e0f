// Stand-in for Cancellable, AnyCancellable and Set<AnyCancellable> (`store(in:)`).
//
// An AnyCancellable cancels its subscription when destroyed; cancel() is idempotent. It is a
// move-only value owned by one place at a time (not itself shared between threads). A Cancellables
// set is safe from any thread; destroying it (or removeAll()) cancels what it holds. A subscription
// that ends by itself (its publisher finished or failed) leaves the set, so a set kept for a whole
// session holds only live subscriptions.
//
//   publisher.sink([](const Completion&) {...}, [](const Value& v) {...}).store(cancellables_);
#ifndef PLATFORM_REACTIVE_CANCELLABLE_H_
#define PLATFORM_REACTIVE_CANCELLABLE_H_

#include <cstddef>
#include <functional>
#include <memory>

namespace platform::reactive {

class Cancellable {
 public:
  virtual ~Cancellable() = default;
  virtual void cancel() = 0;
  // Arranges for `hook` to run once when this ends by itself and returns true; returns false, keeping
  // no hook, when it has already ended or was cancelled. The default never ends by itself.
  virtual bool notifyWhenEnded(std::function<void()> hook) { return true; }
};

class Cancellables;

class AnyCancellable {
 public:
  AnyCancellable() = default;
  // Runs `cancel` once, at the first cancel() or at destruction.
  explicit AnyCancellable(std::function<void()> cancel);
  explicit AnyCancellable(std::shared_ptr<Cancellable> target) : target_(std::move(target)) {}
  AnyCancellable(AnyCancellable&& other) noexcept = default;
  // Cancels what this held before taking the other's subscription.
  AnyCancellable& operator=(AnyCancellable&& other) noexcept;
  ~AnyCancellable() { cancel(); }

  void cancel();
  // Moves this into `set` (Combine's store(in:)).
  void store(Cancellables& set) &&;

  const std::shared_ptr<Cancellable>& target() const { return target_; }

 private:
  std::shared_ptr<Cancellable> target_;
};

class Cancellables {
 public:
  Cancellables();
  ~Cancellables();
  Cancellables(const Cancellables&) = delete;
  Cancellables& operator=(const Cancellables&) = delete;

  // Keeps `cancellable` until it ends by itself or the set is emptied. One that has already ended is
  // released at once.
  void insert(AnyCancellable cancellable);
  // Cancels and releases everything held.
  void removeAll();
  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// Lets call sites read like the original: `.store(in(cancellables_))`.
inline Cancellables& in(Cancellables& set) { return set; }

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_CANCELLABLE_H_
