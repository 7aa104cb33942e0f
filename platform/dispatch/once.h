// Stand-in for a Swift `static let` (dispatch_once): a value computed at its first read, once per
// process, with a reset for tests.
//
// Thread contract: get() is safe from any thread; when two threads read first at the same time, one
// computes and the other waits for that value. resetForTesting() must not race with readers, and it
// invalidates references that get() returned.
//
//   static OnceValue<std::shared_ptr<Globales>> shared{[] { return std::make_shared<Globales>(); }};
//   shared.get()->...
#ifndef PLATFORM_DISPATCH_ONCE_H_
#define PLATFORM_DISPATCH_ONCE_H_

#include <functional>
#include <mutex>
#include <optional>

namespace platform::dispatch {

template <class T>
class OnceValue {
 public:
  explicit OnceValue(std::function<T()> make) : make_(std::move(make)) {}
  OnceValue(const OnceValue&) = delete;
  OnceValue& operator=(const OnceValue&) = delete;

  // The value, computed by the constructor's function on the first call. The function must not read
  // this same value (that would wait for itself).
  const T& get() {
    std::lock_guard lock(mutex_);
    if (!value_) value_.emplace(make_());
    return *value_;
  }

  // Forgets the value; the next get() computes it again.
  void resetForTesting() {
    std::optional<T> old;
    std::lock_guard lock(mutex_);
    old.swap(value_);
  }

 private:
  std::function<T()> make_;
  std::mutex mutex_;
  std::optional<T> value_;
};

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_ONCE_H_
