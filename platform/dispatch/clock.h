// Stand-in for the time base under DispatchTime, RunLoop and Timer: a steady clock that tests replace.
//
// Every queue, run loop and timer of platform::dispatch reads the process-wide clock, so a test that
// installs a ManualClock makes a 60-second countdown take no time: it advances the clock and pumps.
// Thread contract: now(), advance(), currentClock() and setClock() are safe from any thread.
#ifndef PLATFORM_DISPATCH_CLOCK_H_
#define PLATFORM_DISPATCH_CLOCK_H_

#include <chrono>
#include <memory>
#include <mutex>

namespace platform::dispatch {

using Duration = std::chrono::steady_clock::duration;
using TimePoint = std::chrono::steady_clock::time_point;

// A TimeInterval (seconds as a double) as a Duration, e.g. asyncAfter(timeInterval(0.5), ...).
Duration timeInterval(double seconds);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
  // The real steady time at which this clock will read `due`, so a waiting thread knows how long to
  // sleep. A clock that only moves when told (ManualClock) answers TimePoint::max(): waiters then
  // sleep until the clock is advanced.
  virtual TimePoint realTimeFor(TimePoint due) const = 0;
};

// The real steady clock; the default.
class SystemClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }
  TimePoint realTimeFor(TimePoint due) const override { return due; }
};

// A clock that stands still until advance() moves it. It starts at the steady time of its creation.
// Advancing it wakes every queue and the main run loop, which then run the work that came due.
class ManualClock final : public Clock {
 public:
  ManualClock();
  TimePoint now() const override;
  TimePoint realTimeFor(TimePoint) const override { return TimePoint::max(); }
  void advance(Duration by);

 private:
  mutable std::mutex mutex_;
  TimePoint now_;
};

// The process-wide clock (a SystemClock until replaced).
std::shared_ptr<Clock> currentClock();
// Replaces the process-wide clock and returns the previous one. Delayed work keeps its due time as read
// on the clock it was posted with, so swap clocks while no delayed work is pending (test set-up).
std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> clock);
// Shorthand for currentClock()->now().
TimePoint now();

// Installs a clock for one scope and restores the previous one at its end (test fixtures).
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<Clock> clock) : previous_(setClock(std::move(clock))) {}
  ~ScopedClock() { setClock(std::move(previous_)); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<Clock> previous_;
};

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_CLOCK_H_
