#include "platform/dispatch/serial_queue.h"

#include <atomic>
#include <chrono>

#include "platform/dispatch/hand_offs.h"
#include "platform/dispatch/internal/current_task.h"
#include "platform/dispatch/internal/task_queue.h"

namespace platform::dispatch {

struct SerialQueue::State {
  explicit State(std::shared_ptr<Driver> driver)
      : driver(std::move(driver)),
        tasks(this->driver ? std::function<void()>([d = this->driver.get()] { d->wake(); }) : std::function<void()>()) {
  }

  // Declared before the tasks: the tasks' waker reaches it until the tasks are gone.
  const std::shared_ptr<Driver> driver;
  internal::TaskQueue tasks;
  std::atomic<bool> stopping{false};
};

namespace {

thread_local const void* t_currentState = nullptr;

// How long an idle worker keeps looking for a new task before it sleeps. Tasks often come in
// chains (a reply, then the next request's reply a moment later): finding one by looking spares
// the poster a wake-up and the task the thread's start-up latency.
constexpr auto kIdleSpin = std::chrono::microseconds(200);
// How many ready tasks a driven queue runs before it gives its driver a turn.
constexpr int kTasksPerTurn = 16;

}  // namespace

SerialQueue::SerialQueue(std::string label) : SerialQueue(std::move(label), nullptr) {}

SerialQueue::SerialQueue(std::string label, std::shared_ptr<Driver> driver)
    : label_(std::move(label)), state_(std::make_shared<State>(std::move(driver))) {
  thread_ = std::thread(state_->driver ? &SerialQueue::workDriven : &SerialQueue::work, state_);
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

void SerialQueue::workDriven(std::shared_ptr<State> state) {
  t_currentState = state.get();
  Driver& driver = *state->driver;
  while (true) {
    int ran = 0;
    while (ran < kTasksPerTurn) {
      auto next = state->tasks.take();
      if (!next) break;
      internal::runPosted(std::move(*next));
      ++ran;
    }
    const bool moreReady = ran == kTasksPerTurn;
    if (!moreReady && state->stopping.load() && !driver.busy()) {
      // A task posted just before the queue was released still runs.
      if (auto next = state->tasks.take()) {
        internal::runPosted(std::move(*next));
        continue;
      }
      break;
    }
    driver.drive(moreReady ? std::chrono::steady_clock::time_point::min() : state->tasks.nextDueRealTime());
  }
  state->tasks.clear();
  t_currentState = nullptr;
}

bool SerialQueue::isCurrent() const { return t_currentState == state_.get(); }

// The posting thread keeps the state until the post has returned: the task it posts may drop the
// queue's last reference before the sleeping worker has been notified.
void SerialQueue::post(Task task, SourceLocation from) {
  if (!isCurrent()) countThreadHandOff();
  const std::shared_ptr<State> state = state_;
  state->tasks.post(std::move(task), from);
}

void SerialQueue::postAfter(Duration delay, Task task, SourceLocation from) {
  if (!isCurrent()) countThreadHandOff();
  const std::shared_ptr<State> state = state_;
  state->tasks.postAfter(delay, std::move(task), from);
}

}  // namespace platform::dispatch
