/*
 * Keeps the process-wide clock in one slot guarded by a single mutex, and implements ManualClock
 * on top of a mutex-protected time point. Swapping the clock with setClock() or moving a
 * ManualClock calls the clock watchers after the lock is released, so queues re-check their
 * delayed tasks.
 */
#include "platform/dispatch/clock.h"

#include "platform/dispatch/internal/clock_watch.h"

namespace platform::dispatch {
namespace {

std::mutex g_clockMutex;

std::shared_ptr<Clock>& clockSlot() {
  // Allocated on first use and never deleted, so the slot stays readable during static
  // destruction.
  static auto* slot = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
  return *slot;
}

}  // namespace

Duration timeInterval(double seconds) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

ManualClock::ManualClock() : now_(std::chrono::steady_clock::now()) {}

TimePoint ManualClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::advance(Duration by) {
  {
    std::lock_guard lock(mutex_);
    // A zero or negative step leaves the time unchanged, but watchers are still notified.
    if (by > Duration::zero()) now_ += by;
  }
  internal::notifyClockChanged();
}

std::shared_ptr<Clock> currentClock() {
  std::lock_guard lock(g_clockMutex);
  return clockSlot();
}

std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  {
    std::lock_guard lock(g_clockMutex);
    // After the swap, `clock` holds the previous clock, which is what the caller gets back.
    clockSlot().swap(clock);
  }
  internal::notifyClockChanged();
  return clock;
}

TimePoint now() { return currentClock()->now(); }

}  // namespace platform::dispatch
