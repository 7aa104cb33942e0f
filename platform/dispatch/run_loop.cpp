/*
 * Implements the main run loop and the main DispatchQueue on one TaskQueue that is created once
 * and never freed. MainQueue forwards posts to that store and counts a hand-off whenever the
 * poster is not the main thread. run(), runUntilIdle() and runUntil() take tasks and pass each one
 * to runPosted(). runPosted() records the task's origin in thread-locals that currentTaskOrigin()
 * reads. Each pump holds a PumpScope, so the pumping thread counts as the main thread.
 */
#include "platform/dispatch/run_loop.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/dispatch/hand_offs.h"
#include "platform/dispatch/internal/current_task.h"
#include "platform/dispatch/internal/task_queue.h"

namespace platform::dispatch {
namespace {

// A depth counter rather than a flag, so a nested pump that ends leaves the outer pump still
// counted.
thread_local int t_pumpingMain = 0;
thread_local SourceLocation t_origin;
thread_local bool t_inTask = false;

struct PumpScope {
  PumpScope() { ++t_pumpingMain; }
  ~PumpScope() { --t_pumpingMain; }
};

class MainQueue final : public DispatchQueue {
 public:
  bool isCurrent() const override { return RunLoop::main().isMainThread(); }
  const std::string& label() const override { return label_; }

 protected:
  void post(Task task, SourceLocation from) override {
    if (!isCurrent()) countThreadHandOff();
    RunLoop::main().tasks().post(std::move(task), from);
  }
  void postAfter(Duration delay, Task task, SourceLocation from) override {
    if (!isCurrent()) countThreadHandOff();
    RunLoop::main().tasks().postAfter(delay, std::move(task), from);
  }

 private:
  std::string label_ = "com.apple.main-thread";
};

}  // namespace

namespace internal {

void runPosted(PostedTask posted) {
  // Saved and restored, so a pump nested inside a task leaves the outer task's origin in place.
  auto savedOrigin = t_origin;
  bool savedInTask = t_inTask;
  t_origin = posted.from;
  t_inTask = true;
  posted.task();
  // Destroys the callable before the origin is restored, so destructors of captured state still
  // see this task as current.
  posted.task = nullptr;
  t_origin = savedOrigin;
  t_inTask = savedInTask;
}

}  // namespace internal

const std::shared_ptr<DispatchQueue>& DispatchQueue::main() {
  static auto* queue = new std::shared_ptr<DispatchQueue>(std::make_shared<MainQueue>());
  return *queue;
}

SourceLocation DispatchQueue::currentTaskOrigin() { return t_inTask ? t_origin : SourceLocation(); }

RunLoop::RunLoop() : tasks_(new internal::TaskQueue) {}

RunLoop& RunLoop::main() {
  static auto* loop = new RunLoop;  // never destroyed: worker threads may post until the process ends
  return *loop;
}

bool RunLoop::isMainThread() const {
  // On Linux, the initial thread's thread id equals the process id, so this holds even before any
  // pump starts.
  return t_pumpingMain > 0 || static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
}

bool RunLoop::runOne() {
  auto next = tasks_->take();
  if (!next) return false;
  internal::runPosted(std::move(*next));
  return true;
}

void RunLoop::run() {
  PumpScope scope;
  while (!stopRequested_.load()) {
    if (!runOne()) tasks_->wait(TimePoint::max());
  }
  // Cleared on return so the next run() loops again; a stop() issued before run() stays set until
  // run() sees it.
  stopRequested_.store(false);
}

void RunLoop::stop() {
  stopRequested_.store(true);
  tasks_->wake();
}

std::size_t RunLoop::runUntilIdle() {
  PumpScope scope;
  std::size_t count = 0;
  while (runOne()) ++count;
  return count;
}

std::size_t RunLoop::runUntilIdle(std::size_t maxTasks, std::chrono::milliseconds timeout,
                                  const std::function<bool()>& condition) {
  PumpScope scope;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::size_t count = 0;
  // The condition is checked before each task, but the deadline only after a task, so one long
  // task can run past the timeout.
  while (count < maxTasks && !(condition && condition()) && runOne()) {
    ++count;
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
  return count;
}

bool RunLoop::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  PumpScope scope;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (condition()) return true;
    if (runOne()) continue;
    auto realNow = std::chrono::steady_clock::now();
    // Checks once more, so state set by other threads during the last wait still counts.
    if (realNow >= deadline) return condition();
    // Wakes for posted work at once, and every few milliseconds to see state other threads changed.
    tasks_->wait(std::min(deadline, realNow + std::chrono::milliseconds(5)));
  }
}

void RunLoop::resetForTesting() { tasks_->clear(); }

}  // namespace platform::dispatch
