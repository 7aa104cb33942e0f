// Stand-in for a serial DispatchQueue(label:) running on a worker thread of its own.
//
// Thread contract (besides dispatch_queue.h's): tasks run one at a time, in FIFO order, on the queue's
// worker thread. Destruction drains: tasks already posted, and delayed tasks already due, still run
// (with whatever they post meanwhile); delayed tasks not yet due are dropped; then the worker thread
// ends. Destroying the queue from another thread waits for that; destroying it from its own thread
// (its last reference dropped by one of its tasks) returns at once and the worker drains and ends by
// itself after that task.
//
//   auto queue = std::make_shared<SerialQueue>("session.delegate");
//   queue->async([] { ... });
#ifndef PLATFORM_DISPATCH_SERIAL_QUEUE_H_
#define PLATFORM_DISPATCH_SERIAL_QUEUE_H_

#include <memory>
#include <string>
#include <thread>

#include "platform/dispatch/dispatch_queue.h"

namespace platform::dispatch {

class SerialQueue final : public DispatchQueue {
 public:
  explicit SerialQueue(std::string label);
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

  std::string label_;
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_SERIAL_QUEUE_H_
