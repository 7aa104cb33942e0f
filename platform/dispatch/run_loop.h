// Stand-in for RunLoop.main: the loop that runs the main queue's tasks and the timers.
//
// A host calls run() on the main thread until stop(), or pumps it as tests do with runUntilIdle() and
// runUntil(). Only one thread at a time runs or pumps the main run loop (the main thread); stop() and
// posting are safe from any thread. Modes, ports and input sources are left out.
#ifndef PLATFORM_DISPATCH_RUN_LOOP_H_
#define PLATFORM_DISPATCH_RUN_LOOP_H_

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

#include "platform/dispatch/clock.h"

namespace platform::dispatch {

namespace internal {
class TaskQueue;
}

class RunLoop {
 public:
  static RunLoop& main();

  // Runs tasks as they come due until stop() is called. Waits in real time for delayed tasks on the
  // system clock, and for advance() on a manual one.
  void run();
  // Makes run() return after the task it is running (or the next run() at once, when called before it).
  void stop();

  // Runs every task that can run now, including tasks those tasks post (and delayed ones that come
  // due meanwhile), and returns how many ran.
  std::size_t runUntilIdle();
  // The same with bounds: also stops once `condition` holds (when given; checked before each task),
  // `maxTasks` have run or `timeout` has passed on the real steady clock (looked at between tasks),
  // so that work which keeps posting itself cannot hold the caller. Unlike runUntil() it never
  // waits: work that other threads have yet to post, and delayed tasks not yet due, stay queued.
  // Returns how many ran.
  std::size_t runUntilIdle(std::size_t maxTasks, std::chrono::milliseconds timeout,
                           const std::function<bool()>& condition = nullptr);
  // Runs tasks and waits for work posted from other threads until `condition` holds (checked after
  // each task, and every few milliseconds while waiting) or `timeout` passes on the real steady clock, whatever the
  // process clock says, so a broken test cannot hang. Returns whether the condition held.
  bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Drops every pending task and timer (test fixtures, between tests).
  void resetForTesting();

  // True on the thread that runs or pumps the main run loop, and on the process's initial thread.
  bool isMainThread() const;

  internal::TaskQueue& tasks() { return *tasks_; }

 private:
  RunLoop();
  bool runOne();

  internal::TaskQueue* tasks_;
  std::atomic<bool> stopRequested_{false};
};

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_RUN_LOOP_H_
