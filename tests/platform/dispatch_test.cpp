/*
 * Tests the dispatch layer against the manual clock from ManualClockTest. It covers the main queue
 * and its RunLoop, timers, serial queues with and without a driver, the count of thread hand-offs,
 * queue assertions and OnceValue. Delayed tasks come due only when the test moves the clock. pump
 * runs the main queue's due tasks and returns how many ran, and advance moves the clock and also
 * runs what came due. Serial queues run on their own threads, so tests on them wait from the main
 * thread with RunLoop::main().runUntil and check their results through atomics.
 */
#include <atomic>
#include <barrier>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/dispatch/hand_offs.h"
#include "platform/dispatch/once.h"
#include "platform/dispatch/serial_queue.h"
#include "platform/dispatch/timer.h"
#include "tests/platform/dispatch_test_support.h"

namespace platform::dispatch {
namespace {

using namespace std::chrono_literals;
using Dispatch = platform::testing::ManualClockTest;

TEST_F(Dispatch, MainQueueRunsDueTasksInDueTimeThenPostingOrder) {
  std::vector<std::string> log;
  auto& main = *DispatchQueue::main();
  // A negative delay counts as due now, and this task has an earlier due time than the async task,
  // so it runs first.
  main.asyncAfter(3s, [&] { log.push_back("3s"); });
  main.asyncAfter(1s, [&] { log.push_back("1s-a"); });
  main.asyncAfter(1s, [&] { log.push_back("1s-b"); });
  main.asyncAfter(-5s, [&] { log.push_back("negative"); });
  main.async([&] {
    log.push_back("now");
    // A task posted during the pump still runs in that same pump, so the count is 3.
    main.async([&] { log.push_back("posted-while-running"); });
  });

  EXPECT_EQ(pump(), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"negative", "now", "posted-while-running"}));

  // clock_->advance only moves time and runs nothing, and 999ms leaves the 1s tasks not yet due.
  clock_->advance(999ms);
  EXPECT_EQ(pump(), 0u);
  advance(1ms);
  EXPECT_EQ(log.size(), 5u);
  // Tasks with the same due time run in the order they were posted.
  EXPECT_EQ(log[3], "1s-a");
  EXPECT_EQ(log[4], "1s-b");
  advance(1h);
  EXPECT_EQ(log.back(), "3s");
  EXPECT_EQ(pump(), 0u);
}

TEST_F(Dispatch, DelayedTaskThatCameDueRunsBeforeLaterPosts) {
  std::vector<int> log;
  auto& main = *DispatchQueue::main();
  main.async([&] { log.push_back(1); });
  main.asyncAfter(1s, [&] { log.push_back(2); });
  // Task 2 came due at 1s, before task 3 was posted at 2s, so due-time order puts it ahead of task
  // 3 even though both are first run by the same pump.
  clock_->advance(2s);
  main.async([&] { log.push_back(3); });
  pump();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(Dispatch, AsyncNeverRunsSynchronouslyAndNamesItsPoster) {
  bool ran = false;
  // __LINE__ + 1 is the line of the async call, and currentTaskOrigin reports that line from
  // inside the task.
  unsigned line = __LINE__ + 1;
  DispatchQueue::main()->async([&] { ran = DispatchQueue::currentTaskOrigin().line() == line; });
  EXPECT_FALSE(ran);
  pump();
  EXPECT_TRUE(ran);
  // Once pump has returned, the test thread counts as being on the main queue.
  EXPECT_TRUE(DispatchQueue::main()->isCurrent());
}

TEST_F(Dispatch, RepeatingTimerCountsDownAndCoalescesMissedFirings) {
  int remaining = 60;
  int fired = 0;
  // The callback receives the timer, so it can invalidate the timer after the 60th firing.
  auto timer = Timer::scheduledTimer(1s, true, [&](Timer& t) {
    ++fired;
    if (--remaining == 0) t.invalidate();
  });
  // pump on its own fires nothing, because the first firing is due 1s after scheduling.
  pump();
  EXPECT_EQ(fired, 0);
  for (int i = 0; i < 10; ++i) advance(1s);
  EXPECT_EQ(fired, 10);

  // A jump over 5.5 intervals fires once; the phase is kept (next at 16s from the start).
  advance(5500ms);
  EXPECT_EQ(fired, 11);
  // The clock now reads 15.999s, one millisecond short of the next firing.
  advance(499ms);
  EXPECT_EQ(fired, 11);
  advance(1ms);
  EXPECT_EQ(fired, 12);

  while (timer->isValid()) advance(1s);
  EXPECT_EQ(remaining, 0);
  EXPECT_EQ(fired, 60);
  advance(10s);
  EXPECT_EQ(fired, 60);
}

TEST_F(Dispatch, OneShotTimerFiresOnceAndInvalidatedTimerNever) {
  int oneShot = 0;
  int cancelled = 0;
  // A callback that does not take the Timer& parameter is accepted too.
  auto once = Timer::scheduledTimer(2s, false, [&] { ++oneShot; });
  auto never = Timer::scheduledTimer(1s, true, [&] { ++cancelled; });
  never->invalidate();
  // Invalidating an already invalid timer is allowed.
  never->invalidate();
  EXPECT_FALSE(never->isValid());
  EXPECT_TRUE(once->isValid());
  advance(2s);
  // The second advance shows that a one-shot timer does not repeat, and it is invalid after it has
  // fired.
  advance(2s);
  EXPECT_EQ(oneShot, 1);
  EXPECT_FALSE(once->isValid());
  EXPECT_EQ(cancelled, 0);
}

TEST_F(Dispatch, DroppedRepeatingTimerKeepsFiringUntilInvalidated) {
  int fired = 0;
  std::weak_ptr<Timer> weak = Timer::scheduledTimer(1s, true, [&] { ++fired; });
  advance(1s);
  advance(1s);
  EXPECT_EQ(fired, 2);
  ASSERT_FALSE(weak.expired());  // the run loop keeps it, as on the phone
  weak.lock()->invalidate();
  // Invalidating removes the run loop's reference, which is the last one, so the timer is freed.
  EXPECT_TRUE(weak.expired());
}

TEST_F(Dispatch, BoundedRunUntilIdleRunsWhatIsDueAndStopsAtItsBound) {
  std::vector<std::string> log;
  auto& main = *DispatchQueue::main();
  main.asyncAfter(1s, [&] { log.push_back("came due"); });
  main.asyncAfter(2s, [&] { log.push_back("not yet due"); });
  main.async([&] {
    log.push_back("ready");
    main.async([&] { log.push_back("posted by a task"); });
  });
  // After this, "ready" (due at 0) and "came due" (due at 1s) are both due, and they run in that
  // order. The condition is met after two tasks, so the task they posted waits for the next call.
  clock_->advance(1s);
  // The condition is looked at before each task; the tasks left wait for the next call.
  EXPECT_EQ(RunLoop::main().runUntilIdle(100, 10s, [&] { return log.size() == 2; }), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"ready", "came due"}));
  // The second call runs only the remaining due task, and "not yet due" stays queued.
  EXPECT_EQ(RunLoop::main().runUntilIdle(100, 10s), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"ready", "came due", "posted by a task"}));

  // Work that keeps posting itself stops at the bound on tasks, then at the one on real time; what
  // it posted last is still queued.
  int ran = 0;
  // again posts itself every time it runs, so the queue never empties.
  std::function<void()> again = [&] {
    ++ran;
    main.async(again);
  };
  main.async(again);
  // The limit of 50 tasks ends this run long before the 10s time bound.
  EXPECT_EQ(RunLoop::main().runUntilIdle(50, 10s), 50u);
  EXPECT_EQ(ran, 50);
  const auto start = std::chrono::steady_clock::now();
  // With no limit on tasks, the 20ms real-time bound ends the run, and timed counts how many tasks
  // ran.
  const std::size_t timed = RunLoop::main().runUntilIdle(std::numeric_limits<std::size_t>::max(), 20ms);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
  EXPECT_EQ(ran, 50 + static_cast<int>(timed));
  // The task posted last is still queued, and a limit of 1 runs it.
  EXPECT_EQ(RunLoop::main().runUntilIdle(1, 10s), 1u);
  RunLoop::main().resetForTesting();
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Dispatch, RunUntilWaitsForOtherThreadsAndTimesOut) {
  std::atomic<int> value{0};
  // The task is posted from another thread, and runUntil keeps running the main queue until the
  // condition holds.
  std::thread worker([&] { DispatchQueue::main()->async([&] { value = 1; }); });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return value == 1; }));
  worker.join();

  auto start = std::chrono::steady_clock::now();
  // When the condition never becomes true, runUntil returns false, and only after at least the
  // 30ms it was given.
  EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 30ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

TEST_F(Dispatch, RunStopsWhenAskedFromATaskOrAnotherThread) {
  std::atomic<int> ran{0};
  DispatchQueue::main()->async([&] { ++ran; });
  // A stop from a task ends run after that task, so the third task stays queued and ran is 1.
  DispatchQueue::main()->async([&] { RunLoop::main().stop(); });
  DispatchQueue::main()->async([&] { ++ran; });
  RunLoop::main().run();
  EXPECT_EQ(ran, 1);

  std::thread stopper([&] {
    while (ran < 2) std::this_thread::yield();
    RunLoop::main().stop();
  });
  RunLoop::main().run();  // runs what is left, waits, and returns once the stop arrives
  stopper.join();
  EXPECT_EQ(ran, 2);
}

TEST_F(Dispatch, SerialQueueRunsInOrderOffTheMainThreadAndNeverInline) {
  auto queue = std::make_shared<SerialQueue>("test.serial");
  std::vector<int> log;  // touched only on the queue, read after the hop back to main
  std::atomic<bool> done{false};
  EXPECT_FALSE(queue->isCurrent());
  // [&, i] copies i, so each task logs its own number.
  for (int i = 0; i < 100; ++i) queue->async([&, i] { log.push_back(i); });
  queue->async([&] {
    EXPECT_TRUE(queue->isCurrent());
    EXPECT_FALSE(DispatchQueue::main()->isCurrent());
    // returned is set only after the inner async call returns. Since async never runs inline, the
    // inner task sees true and logs −1.
    auto returned = std::make_shared<bool>(false);
    queue->async([&log, returned] { log.push_back(*returned ? -1 : -2); });
    *returned = true;
    // The hop back to main sets done, the atomic the main thread waits on.
    queue->async([&] { DispatchQueue::main()->async([&] { done = true; }); });
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }));
  ASSERT_EQ(log.size(), 101u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(log[i], i);
  EXPECT_EQ(log.back(), -1);
}

TEST_F(Dispatch, SerialQueueDelayedTaskWaitsForTheManualClock) {
  auto queue = std::make_shared<SerialQueue>("test.delayed");
  std::atomic<int> stage{0};
  // This task is posted first but delayed 5s, so the plain async task runs before it. The 20ms
  // wait shows that the manual clock, not real time, holds it back.
  queue->asyncAfter(5s, [&] { stage = 2; });
  queue->async([&] { stage = 1; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stage == 1; }));
  EXPECT_FALSE(RunLoop::main().runUntil([&] { return stage == 2; }, 20ms));
  clock_->advance(5s);
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return stage == 2; }));
}

TEST_F(Dispatch, SerialQueueDestructionDrainsDueTasksAndDropsLaterOnes) {
  std::atomic<int> ran{0};
  std::atomic<int> delayed{0};
  {
    auto queue = std::make_shared<SerialQueue>("test.drain");
    queue->async([&] { std::this_thread::yield(); });
    for (int i = 0; i < 50; ++i) queue->async([&] { ++ran; });
    queue->asyncAfter(1s, [&] { ++delayed; });
  }
  // Destroying the queue at the end of the block ran all 50 due tasks before returning. The
  // delayed task was dropped and does not run even after the clock passes its time.
  EXPECT_EQ(ran, 50);
  clock_->advance(2s);
  EXPECT_EQ(delayed, 0);
}

TEST_F(Dispatch, SerialQueueReleasedByItsOwnTaskDoesNotDeadlock) {
  auto queue = std::make_shared<SerialQueue>("test.self-release");
  std::atomic<bool> after{false};
  auto* raw = queue.get();
  // After the move, the task holds the only shared_ptr, so raw is what posts it. Resetting q
  // inside the task destroys the queue on its own thread, and the task posted just before still
  // runs.
  raw->async([q = std::move(queue), &after]() mutable {
    q->async([&after] { after = true; });
    q.reset();  // the last reference goes away on the queue's own thread
  });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return after.load(); }));
}

// A driver that sleeps on a condition variable, as an event loop sleeps in poll(), and has `work`
// units of its own to do first, one per turn.
class TestDriver final : public SerialQueue::Driver {
 public:
  explicit TestDriver(int work) : work_(work) {}

  // While own work remains, each call does one unit and returns. After that it sleeps until woken
  // or until the deadline, and time_point::max means no deadline. Clearing woken_ makes the next
  // sleep wait for a new wake.
  void drive(std::chrono::steady_clock::time_point until) override {
    if (work_ > 0) {
      std::this_thread::sleep_for(1ms);
      --work_;
      ++done;
      return;
    }
    std::unique_lock lock(mutex_);
    if (until == std::chrono::steady_clock::time_point::max()) {
      cv_.wait(lock, [&] { return woken_; });
    } else if (until > std::chrono::steady_clock::now()) {
      cv_.wait_until(lock, until, [&] { return woken_; });
    }
    woken_ = false;
  }
  // The flag is set under the mutex, and drive's waits check it as a predicate, so a wake that
  // arrives before the wait is not lost.
  void wake() override {
    std::lock_guard lock(mutex_);
    woken_ = true;
    cv_.notify_one();
  }
  // busy reports whether own work remains, and the last driver test shows the queue keeps its
  // thread until this is false.
  bool busy() override { return work_ > 0; }

  std::atomic<int> done{0};

 private:
  int work_;  // the queue's thread only
  std::mutex mutex_;
  std::condition_variable cv_;
  bool woken_ = false;
};

TEST_F(Dispatch, DrivenSerialQueueWakesItsSleepingDriverForTasksAndForTheClock) {
  auto driver = std::make_shared<TestDriver>(0);
  auto queue = std::make_shared<SerialQueue>("test.driven", driver);
  std::atomic<int> stage{0};
  // The task is posted from a short-lived thread. The sleeping driver has to be woken to run it on
  // the queue's thread, which is what makes stage 1.
  std::thread([&] { queue->async([&] { stage = queue->isCurrent() ? 1 : -1; }); }).join();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stage != 0; }));
  EXPECT_EQ(stage, 1);

  // The driver sleeps toward this task's deadline, and only the manual clock's advance lets the
  // task run.
  queue->asyncAfter(5s, [&] { stage = 2; });
  EXPECT_FALSE(RunLoop::main().runUntil([&] { return stage == 2; }, 20ms));
  clock_->advance(5s);
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return stage == 2; }));
}

TEST_F(Dispatch, DrivenSerialQueueKeepsItsThreadUntilItsDriverIsIdle) {
  auto driver = std::make_shared<TestDriver>(3);
  std::atomic<int> ran{0};
  {
    // Destroying the queue returns only after the task has run and the driver has finished its 3
    // units, so done is 3.
    SerialQueue queue("test.busy", driver);
    queue.async([&] { ++ran; });
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(driver->done, 3);
}

TEST_F(Dispatch, HandOffsCountPostsFromAnotherThreadOnly) {
  auto queue = std::make_shared<SerialQueue>("test.hand-offs");
  std::atomic<bool> done{false};
  // threadHandOffs is a running total, so the test compares differences from this starting value.
  const std::uint64_t before = threadHandOffs();
  DispatchQueue::main()->async([] {});
  pump();
  EXPECT_EQ(threadHandOffs() - before, 0u);
  // main to queue, the queue to itself, the queue to main
  queue->async([&] { queue->async([&] { DispatchQueue::main()->async([&] { done = true; }); }); });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }));
  // A queue posting to itself is not counted, so the chain gives 2.
  EXPECT_EQ(threadHandOffs() - before, 2u);
}

TEST(DispatchDeathTest, AssertOnQueueStopsOnTheWrongQueue) {
  auto queue = std::make_shared<SerialQueue>("test.assert");
  // This passes on the main test thread. Only builds without NDEBUG check for the abort, with a
  // message naming the queue.
  assertOnMainQueue();
#ifndef NDEBUG
  EXPECT_DEATH(assertOnQueue(*queue), "must run on queue \"test.assert\"");
#endif
}

TEST(OnceValue, ComputesOnceAcrossThreadsAndAgainAfterReset) {
  std::atomic<int> computed{0};
  // The counter, once incremented, is the stored value: 1 for the first computation and 2 after
  // the reset.
  OnceValue<std::shared_ptr<int>> shared([&] {
    ++computed;
    return std::make_shared<int>(computed.load());
  });
  constexpr int kThreads = 8;
  // The barrier releases all 8 readers at once, so they race on the first get.
  std::barrier start(kThreads);
  std::vector<const int*> seen(kThreads);
  std::vector<std::thread> readers;
  for (int i = 0; i < kThreads; ++i) {
    readers.emplace_back([&, i] {
      start.arrive_and_wait();
      seen[i] = shared.get().get();
    });
  }
  for (auto& t : readers) t.join();
  EXPECT_EQ(computed, 1);
  // Every thread received the same object.
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);

  // The reset clears the value, so the next get computes again and returns 2, and the following
  // get reuses it.
  shared.resetForTesting();
  EXPECT_EQ(*shared.get(), 2);
  EXPECT_EQ(*shared.get(), 2);
}

}  // namespace
}  // namespace platform::dispatch
