/*
 * Schedules timers as delayed tasks on the main run loop's task queue. scheduledTimer posts the
 * first firing, each fire() of a repeating timer posts the next one before running the block, and
 * invalidate() cancels the pending task. One mutex guards validity, the due time and the pending
 * task id.
 */
#include "platform/dispatch/timer.h"

#include "platform/dispatch/internal/task_queue.h"
#include "platform/dispatch/run_loop.h"

namespace platform::dispatch {
namespace {

Duration sanitized(Duration interval) {
  // A non-positive interval becomes 100 µs, so the catch-up division in fire() never divides by
  // zero.
  return interval > Duration::zero() ? interval : std::chrono::microseconds(100);
}

}  // namespace

Timer::Timer(Duration interval, bool repeats, Block block)
    : interval_(sanitized(interval)), repeats_(repeats), block_(std::move(block)) {}

std::shared_ptr<Timer> Timer::scheduledTimer(Duration interval, bool repeats, Block block) {
  auto timer = std::make_shared<Timer>(interval, repeats, std::move(block));
  std::lock_guard lock(timer->mutex_);
  timer->scheduleLocked(now() + timer->interval_);
  return timer;
}

std::shared_ptr<Timer> Timer::scheduledTimer(Duration interval, bool repeats, std::function<void()> block) {
  return scheduledTimer(interval, repeats, Block([block = std::move(block)](Timer&) { block(); }));
}

void Timer::scheduleLocked(TimePoint due) {
  fireDate_ = due;
  // The posted task holds a shared reference, which keeps the timer alive while it is scheduled.
  auto self = shared_from_this();
  pendingTask_ = RunLoop::main().tasks().postAt(due, [self] { self->fire(); }, SourceLocation::current());
}

void Timer::fire() {
  {
    std::lock_guard lock(mutex_);
    if (!valid_) return;
    pendingTask_ = 0;
    if (repeats_) {
      TimePoint current = now();
      TimePoint next = fireDate_ + interval_;
      // Skips every missed due time but keeps the phase: interval 1 s, fireDate 10 s, now 13 s
      // gives next 11, then 11 + (2/1 + 1) × 1 = 14.
      if (next <= current) next += ((current - next) / interval_ + 1) * interval_;
      scheduleLocked(next);
    } else {
      valid_ = false;
    }
  }
  // Runs outside the lock, so the block may call invalidate() or isValid() on its own timer.
  if (block_) block_(*this);
}

void Timer::invalidate() {
  std::uint64_t pending;
  {
    std::lock_guard lock(mutex_);
    if (!valid_) return;
    valid_ = false;
    pending = pendingTask_;
    pendingTask_ = 0;
  }
  // Dropping the pending task may release the run loop's reference; the caller holds one.
  if (pending != 0) RunLoop::main().tasks().cancelDelayed(pending);
}

bool Timer::isValid() const {
  std::lock_guard lock(mutex_);
  return valid_;
}

}  // namespace platform::dispatch
