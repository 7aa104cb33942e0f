// Stand-in for Timer (NSTimer) scheduled on the main run loop.
//
// Thread contract: timers fire on the main run loop (run_loop.h), whatever thread scheduled them, and
// the run loop keeps a scheduled timer alive until it is invalidated (a one-shot timer: until it fired).
// invalidate() and isValid() are safe from any thread; after invalidate() returns the block is not
// called again (unless it is running on the main thread at that moment).
//
// A repeating timer keeps its phase: it is due at start + n * interval. When the clock jumps past
// several due times (a busy main thread, or ManualClock::advance over many intervals) the missed
// firings coalesce into one, as on the phone, and the next firing is the next due time after now.
//
//   auto timer = Timer::scheduledTimer(std::chrono::seconds(1), true, [](Timer& t) { ... t.invalidate(); });
#ifndef PLATFORM_DISPATCH_TIMER_H_
#define PLATFORM_DISPATCH_TIMER_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/dispatch/clock.h"

namespace platform::dispatch {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Block = std::function<void(Timer&)>;

  // Schedules a timer that first fires `interval` from now. An interval of zero or less becomes 0.1 ms.
  static std::shared_ptr<Timer> scheduledTimer(Duration interval, bool repeats, Block block);
  static std::shared_ptr<Timer> scheduledTimer(Duration interval, bool repeats, std::function<void()> block);

  void invalidate();
  bool isValid() const;
  Duration timeInterval() const { return interval_; }

  Timer(Duration interval, bool repeats, Block block);  // use scheduledTimer()

 private:
  void scheduleLocked(TimePoint due);
  void fire();

  const Duration interval_;
  const bool repeats_;
  Block block_;
  mutable std::mutex mutex_;
  bool valid_ = true;
  TimePoint fireDate_{};
  std::uint64_t pendingTask_ = 0;
};

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_TIMER_H_
