#include "platform/dispatch/serial_queue.h"

#include <atomic>
#include <chrono>

#include "platform/dispatch/internal/current_task.h"
#include "platform/dispatch/internal/task_queue.h"

namespace platform::dispatch {

struct SerialQueue::State {
  internal::TaskQueue tasks;
  std::atomic<bool> stopping{false};
};

namespace {

thread_local const void* t_currentState = nullptr;

// How long an idle worker keeps looking for a new task before it sleeps. Tasks often come in
// chains (a reply, then the next request's reply a moment later): finding one by looking spares
// the poster a wake-up and the task the thread's start-up latency.
constexpr auto kIdleSpin = std::chrono::microseconds(200);

}  // namespace

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)), state_(std::make_shared<State>()) {
  thread_ = std::thread(&SerialQueue::work, state_);
}

SerialQueue::~SerialQueue() {
  state_->stopping.store(true);
  state_->tasks.wake();
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();  // the worker holds its own reference to the state and ends after this task
  } else {
    thread_.join();
  }
}

void SerialQueue::work(std::shared_ptr<State> state) {
  t_currentState = state.get();
  while (true) {
    if (auto next = state->tasks.take()) {
      internal::runPosted(std::move(*next));
      continue;
    }
    if (state->stopping.load()) break;
    if (state->tasks.waitBriefly(kIdleSpin)) continue;
    state->tasks.wait(TimePoint::max());
  }
  state->tasks.clear();  // delayed tasks not yet due, destroyed on the worker thread
  t_currentState = nullptr;
}

bool SerialQueue::isCurrent() const { return t_currentState == state_.get(); }

void SerialQueue::post(Task task, SourceLocation from) { state_->tasks.post(std::move(task), from); }

void SerialQueue::postAfter(Duration delay, Task task, SourceLocation from) {
  state_->tasks.postAfter(delay, std::move(task), from);
}

}  // namespace platform::dispatch
