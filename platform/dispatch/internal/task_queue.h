// The task store behind the main run loop and every serial queue.
//
// Tasks posted with post() run in FIFO order. Delayed tasks wait in due-time order (FIFO among equal
// times) and join the FIFO when the process clock reaches their time: at the next take() or wait(),
// or at once when a manual clock is advanced. Thread contract: every member is safe from any thread;
// tasks are never run or destroyed under the internal lock. Waiters are notified under the lock, so a
// task that releases the queue's owner cannot destroy the queue while its poster is still notifying.
#ifndef PLATFORM_DISPATCH_INTERNAL_TASK_QUEUE_H_
#define PLATFORM_DISPATCH_INTERNAL_TASK_QUEUE_H_

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include "platform/dispatch/location.h"

#include "platform/dispatch/clock.h"
#include "platform/dispatch/task.h"

namespace platform::dispatch::internal {

struct PostedTask {
  Task task;
  SourceLocation from;
};

class TaskQueue {
 public:
  TaskQueue();
  // `waker` is called, under the internal lock and on the posting thread, with every post, wake()
  // and clock change: for a queue whose thread sleeps somewhere else than in wait(). It must be
  // quick and post nothing.
  explicit TaskQueue(std::function<void()> waker);
  ~TaskQueue();
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  void post(Task task, SourceLocation from);
  // Returns an id that cancelDelayed() takes.
  std::uint64_t postAfter(Duration delay, Task task, SourceLocation from);
  std::uint64_t postAt(TimePoint due, Task task, SourceLocation from);
  // Drops a delayed task that has not yet come due; false when it is no longer waiting.
  bool cancelDelayed(std::uint64_t id);

  // The next task to run now, if any.
  std::optional<PostedTask> take();
  // Blocks until a task can run, wake() is called, or the real steady deadline passes.
  void wait(TimePoint realDeadline);
  void wake();
  // Looks for a ready task (or a wake()) for up to `spin` of real time without sleeping; true when
  // one came. Cheap for posters: it reads a flag, never the lock.
  bool waitBriefly(std::chrono::steady_clock::duration spin);
  // Drops every task, ready or delayed (destroyed on the calling thread, outside the lock).
  void clear();
  // The real steady time at which the earliest delayed task comes due (TimePoint::max() when there
  // is none, or when only a manual clock's advance() brings it).
  TimePoint nextDueRealTime();

 private:
  void promoteDueLocked(TimePoint now);
  // Raises the flag and calls the waker; called with the lock held. The caller notifies cv_ once it
  // has let go of the lock: a waiter woken while the poster still holds it would only wake to sleep
  // again on the lock, a second wake-up per hand-off. An owner that may go while a post runs keeps the
  // queue alive until the post returns (the clock watcher is removed, under its own lock, first).
  void signalLocked();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<PostedTask> ready_;
  // Keyed by (due time, id); ids grow, so equal due times keep posting order.
  std::map<std::pair<TimePoint, std::uint64_t>, PostedTask> delayed_;
  std::uint64_t nextId_ = 1;
  bool woken_ = false;
  // Raised with every post and wake(); lets waitBriefly() watch without the lock.
  std::atomic<bool> signalled_{false};
  std::uint64_t watcherId_ = 0;
  const std::function<void()> waker_;
};

}  // namespace platform::dispatch::internal

#endif  // PLATFORM_DISPATCH_INTERNAL_TASK_QUEUE_H_
