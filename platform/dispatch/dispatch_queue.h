// Stand-in for DispatchQueue: the main queue and the serial queues that worker code runs on.
//
// Thread contract: async() and asyncAfter() may be called from any thread, never run the task
// synchronously (not even when called on the queue itself), and run tasks one at a time in posting
// order; a task posted with asyncAfter joins that order when the process clock (clock.h) reaches its
// due time. The main queue runs on the main thread's run loop (run_loop.h), a SerialQueue on a worker
// thread of its own. Tasks must not throw. Concurrent queues, sync(), groups and QoS are left out.
#ifndef PLATFORM_DISPATCH_DISPATCH_QUEUE_H_
#define PLATFORM_DISPATCH_DISPATCH_QUEUE_H_

#include <memory>
#include <string>
#include "platform/dispatch/location.h"

#include "platform/dispatch/clock.h"
#include "platform/dispatch/task.h"

namespace platform::dispatch {

class DispatchQueue {
 public:
  virtual ~DispatchQueue() = default;

  // The queue of the main thread's run loop; lives for the whole process.
  static const std::shared_ptr<DispatchQueue>& main();

  // `from` names the poster; currentTaskOrigin() shows it while the task runs.
  void async(Task task, SourceLocation from = SourceLocation::current()) { post(std::move(task), from); }
  // A negative delay counts as zero.
  void asyncAfter(Duration delay, Task task, SourceLocation from = SourceLocation::current()) {
    postAfter(delay, std::move(task), from);
  }

  // True while the calling thread is the one this queue runs tasks on.
  virtual bool isCurrent() const = 0;
  virtual const std::string& label() const = 0;

  // Where the task running on the calling thread was posted from (empty outside queue tasks).
  static SourceLocation currentTaskOrigin();

 protected:
  virtual void post(Task task, SourceLocation from) = 0;
  virtual void postAfter(Duration delay, Task task, SourceLocation from) = 0;
};

// Stops the process with one line naming the queue and the caller unless the calling thread runs on
// `queue`. Compiled away when NDEBUG is defined.
void assertOnQueue(const DispatchQueue& queue, SourceLocation from = SourceLocation::current());
inline void assertOnMainQueue(SourceLocation from = SourceLocation::current()) {
  assertOnQueue(*DispatchQueue::main(), from);
}

#ifdef NDEBUG
inline void assertOnQueue(const DispatchQueue&, SourceLocation) {}
#endif

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_DISPATCH_QUEUE_H_
