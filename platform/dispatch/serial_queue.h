// Stand-in for a serial DispatchQueue(label:) running on a worker thread of its own.
//
// Thread contract (besides dispatch_queue.h's): tasks run one at a time, in FIFO order, on the queue's
// worker thread. Destruction drains: tasks already posted, and delayed tasks already due, still run
// (with whatever they post meanwhile); delayed tasks not yet due are dropped; then the worker thread
// ends. Destroying the queue from another thread waits for that; destroying it from its own thread
// (its last reference dropped by one of its tasks) returns at once and the worker drains and ends by
// itself after that task.
//
// A queue may be given a driver: work of its own that the queue's thread does between tasks, such
// as an event loop over sockets, in place of sleeping. Work the driver finishes can then be posted
// to the queue from its own thread, without waking another one. The thread then also stays until
// the driver is no longer busy.
//
//   auto queue = std::make_shared<SerialQueue>("session.delegate");
//   queue->async([] { ... });
#ifndef PLATFORM_DISPATCH_SERIAL_QUEUE_H_
#define PLATFORM_DISPATCH_SERIAL_QUEUE_H_

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/dispatch/dispatch_queue.h"

namespace platform::dispatch {

class SerialQueue final : public DispatchQueue {
 public:
  // Work that runs on the queue's thread whenever no task is ready.
  class Driver {
   public:
    virtual ~Driver() = default;
    // Does the work that is ready, then waits for more until the real steady time `until` at the
    // latest; returns soon after wake(). Runs on the queue's thread only.
    virtual void drive(std::chrono::steady_clock::time_point until) = 0;
    // Makes a drive() in progress, or the next one, return soon. Called with every task posted and
    // every clock change, on the posting thread and under the queue's lock: it must be quick and
    // post nothing, and drive() must not post while holding a lock that wake() takes.
    virtual void wake() = 0;
    // Whether the driver still has work under way. Runs on the queue's thread only.
    virtual bool busy() = 0;
  };

  explicit SerialQueue(std::string label);
  // A queue whose thread runs `driver` between tasks.
  SerialQueue(std::string label, std::shared_ptr<Driver> driver);
  ~SerialQueue() override;
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  bool isCurrent() const override;
  const std::string& label() const override { return label_; }

 protected:
  void post(Task task, SourceLocation from) override;
  void postAfter(Duration delay, Task task, SourceLocation from) override;

 private:
  struct State;
  static void work(std::shared_ptr<State> state);
  static void workDriven(std::shared_ptr<State> state);

  std::string label_;
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_SERIAL_QUEUE_H_
