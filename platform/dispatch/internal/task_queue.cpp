/*
 * Stores tasks posted for now in a ready FIFO, and delayed tasks in a map ordered by due time and
 * then id, all under one mutex. Delayed tasks move to the FIFO when take(), wait() or a clock
 * watcher finds their due time has passed. A consumer calls take() until nothing is left, then
 * waitBriefly() or wait(). Posts and wake() raise an atomic flag and call the optional waker under
 * the lock, then notify the condition variable after unlocking. Tasks that are cancelled or
 * cleared are moved out and destroyed after the lock is released.
 */
#include "platform/dispatch/internal/task_queue.h"

#include <thread>
#include <vector>

#include "platform/dispatch/internal/clock_watch.h"

namespace platform::dispatch::internal {

TaskQueue::TaskQueue() : TaskQueue(nullptr) {}

TaskQueue::TaskQueue(std::function<void()> waker) : waker_(std::move(waker)) {
  // The lambda captures `this`. The destructor removes the watcher before anything else, and
  // removal waits for a call in progress, so the watcher never runs against a destroyed queue.
  watcherId_ = addClockWatcher([this] {
    {
      std::lock_guard lock(mutex_);
      promoteDueLocked(now());
      signalLocked();
    }
    cv_.notify_all();
  });
}

void TaskQueue::signalLocked() {
  signalled_.store(true, std::memory_order_release);
  if (waker_) waker_();
}

TaskQueue::~TaskQueue() {
  removeClockWatcher(watcherId_);
  clear();
}

void TaskQueue::post(Task task, SourceLocation from) {
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(PostedTask{std::move(task), from});
    signalLocked();
  }
  cv_.notify_all();
}

std::uint64_t TaskQueue::postAfter(Duration delay, Task task, SourceLocation from) {
  // Clamped so that, for example, a delay of -3 s gives a due time of now() and the task takes the
  // already-due path.
  if (delay < Duration::zero()) delay = Duration::zero();
  return postAt(now() + delay, std::move(task), from);
}

std::uint64_t TaskQueue::postAt(TimePoint due, Task task, SourceLocation from) {
  std::uint64_t id;
  bool alreadyDue = due <= now();
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    // A task whose due time has already passed goes straight to the back of the ready FIFO, behind
    // tasks posted earlier.
    if (alreadyDue) {
      ready_.push_back(PostedTask{std::move(task), from});  // joins the FIFO in posting order
    } else {
      delayed_.emplace(std::pair{due, id}, PostedTask{std::move(task), from});
    }
    signalLocked();
  }
  cv_.notify_all();
  return id;
}

bool TaskQueue::cancelDelayed(std::uint64_t id) {
  std::optional<PostedTask> dropped;
  std::lock_guard lock(mutex_);
  // A linear scan, because the map is keyed by (due time, id) and an id alone cannot be looked up
  // directly.
  for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
    if (it->first.second == id) {
      dropped.emplace(std::move(it->second));
      delayed_.erase(it);
      break;
    }
  }
  // `dropped` outlives the lock: it is declared first, so it is destroyed after the guard.
  return dropped.has_value();
}

void TaskQueue::promoteDueLocked(TimePoint now) {
  // begin() is always the earliest (due, id), so stopping at the first task still in the future
  // leaves only later ones in the map.
  while (!delayed_.empty() && delayed_.begin()->first.first <= now) {
    ready_.push_back(std::move(delayed_.begin()->second));
    delayed_.erase(delayed_.begin());
  }
}

std::optional<PostedTask> TaskQueue::take() {
  std::lock_guard lock(mutex_);
  if (!delayed_.empty()) promoteDueLocked(now());
  if (ready_.empty()) return std::nullopt;
  PostedTask next = std::move(ready_.front());
  ready_.pop_front();
  return next;
}

// Sleeps until the earlier of realDeadline and the earliest delayed task's real due time. A
// ManualClock answers TimePoint::max(), so only a notify from a post, wake() or advance() ends the
// sleep.
void TaskQueue::wait(TimePoint realDeadline) {
  std::unique_lock lock(mutex_);
  auto clock = currentClock();
  while (true) {
    if (!delayed_.empty()) promoteDueLocked(clock->now());
    if (!ready_.empty() || woken_) break;
    TimePoint until = realDeadline;
    if (!delayed_.empty()) until = std::min(until, clock->realTimeFor(delayed_.begin()->first.first));
    if (until <= std::chrono::steady_clock::now()) break;
    if (until == TimePoint::max()) {
      cv_.wait(lock);
    } else {
      cv_.wait_until(lock, until);
    }
    // Read again on each pass, because setClock() may have replaced the clock while this thread
    // slept.
    clock = currentClock();
  }
  // Uses up the one pending wake(), so the next wait() sleeps again.
  woken_ = false;
}

void TaskQueue::wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
    signalLocked();
  }
  cv_.notify_all();
}

bool TaskQueue::waitBriefly(std::chrono::steady_clock::duration spin) {
  signalled_.store(false, std::memory_order_relaxed);
  {
    // A post between the caller's last take() and the reset above must not be missed.
    std::lock_guard lock(mutex_);
    // The lock makes a task pushed before the flag was cleared visible here.
    if (!ready_.empty()) return true;
  }
  // Spins in real time: with a 200 µs spin, the thread yields repeatedly until 200 µs have passed
  // or a post raises the flag.
  const auto until = std::chrono::steady_clock::now() + spin;
  do {
    if (signalled_.load(std::memory_order_acquire)) return true;
    std::this_thread::yield();
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

TimePoint TaskQueue::nextDueRealTime() {
  auto clock = currentClock();
  std::lock_guard lock(mutex_);
  if (delayed_.empty()) return TimePoint::max();
  return clock->realTimeFor(delayed_.begin()->first.first);
}

void TaskQueue::clear() {
  // The tasks are swapped out under the lock and destroyed when these locals go out of scope,
  // after unlocking, so a task's destructor may post to this same queue.
  std::deque<PostedTask> ready;
  std::map<std::pair<TimePoint, std::uint64_t>, PostedTask> delayed;
  {
    std::lock_guard lock(mutex_);
    ready.swap(ready_);
    delayed.swap(delayed_);
  }
}

}  // namespace platform::dispatch::internal
