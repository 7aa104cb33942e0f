/*
 * Checks reactive delivery across threads: receive(queue) moves downstream events onto a dispatch
 * queue, SerialQueue workers send from background threads, and RunLoop::main().runUntil pumps the
 * main loop until a condition holds. The tests check that hops keep event order and put the
 * completion after every value, that a Future settled on a worker is delivered on main, and that
 * cancelling drops events still waiting on the main queue. Two tests add concurrent senders and
 * subscription churn, and check that Cancellables sets held on main shrink when subscriptions end
 * on a worker.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/dispatch/serial_queue.h"
#include "platform/reactive/any_publisher.h"
#include "platform/reactive/future.h"
#include "platform/reactive/passthrough_subject.h"
#include "tests/platform/dispatch_test_support.h"

namespace platform::reactive {
namespace {

using dispatch::DispatchQueue;
using dispatch::RunLoop;
using dispatch::SerialQueue;
using ReactiveThreads = platform::testing::ManualClockTest;

TEST_F(ReactiveThreads, WorkerToMainHopKeepsOrderAndEndsLast) {
  auto session = std::make_shared<SerialQueue>("test.session");
  PassthroughSubject<int> replies;
  std::vector<int> values;  // main thread only
  // Flags are written only inside the sink, which runs on main, so they need no atomics.
  bool offMain = false;
  bool finished = false;
  bool valueAfterEnd = false;
  Cancellables set;
  replies.receive(DispatchQueue::main())
      .sink(
          [&](const Completion& c) {
            // Checked after every event in case any callback runs off the main queue.
            finished = c.isFinished();
            offMain |= !DispatchQueue::main()->isCurrent();
          },
          [&](const int& v) {
            // Set if any value arrives after the completion, which would mean the hop reordered
            // events.
            valueAfterEnd |= finished;
            offMain |= !DispatchQueue::main()->isCurrent();
            values.push_back(v);
          })
      .store(set);
  // The subject is captured by copy; the copy shares subscribers, so sends from the session thread
  // reach the sink.
  session->async([replies] {
    for (int i = 0; i < 200; ++i) replies.send(i);
    replies.send(Completion::finished());
  });
  // Stops pumping once the finish has run on main; the ASSERT fails the test if runUntil returns
  // false.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished; }));
  ASSERT_EQ(values.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(values[i], i);
  EXPECT_FALSE(offMain);
  EXPECT_FALSE(valueAfterEnd);
  EXPECT_TRUE(set.empty());  // the finished subscription left the set
}

TEST_F(ReactiveThreads, FutureSettledOnAWorkerArrivesOnMain) {
  auto session = std::make_shared<SerialQueue>("test.future");
  Future<std::string> reply(
      [&](Future<std::string>::Promise promise) { session->async([promise] { promise(std::string("token")); }); });
  std::string got;
  bool done = false;
  Cancellables set;
  reply.receive(DispatchQueue::main())
      .sink([&](const Completion& c) { done = c.isFinished(); }, [&](const std::string& v) { got = v; })
      .store(set);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
  EXPECT_EQ(got, "token");
}

TEST_F(ReactiveThreads, CancelDropsEventsStillQueuedForMain) {
  PassthroughSubject<int> subject;
  int received = 0;
  bool ended = false;
  auto subscription = subject.receive(DispatchQueue::main())
                          .sink([&](const Completion&) { ended = true; }, [&](const int&) { ++received; });
  // Both events are only queued for main at this point, since no loop has run yet.
  subject.send(1);
  subject.send(Completion::finished());
  subscription.cancel();
  // After pump(), nothing queued before the cancel has reached the sink.
  pump();
  EXPECT_EQ(received, 0);
  EXPECT_FALSE(ended);
}

TEST_F(ReactiveThreads, HopToAWorkerAndBack) {
  auto worker = std::make_shared<SerialQueue>("test.worker");
  PassthroughSubject<int> input;
  // Atomic because the map closure writes it on the worker while main reads it afterwards.
  std::atomic<bool> workerRanOnWorker{true};
  std::vector<int> out;
  Cancellables set;
  // The first hop runs map on the worker; the second brings results back to main, keeping the
  // order 10, 20, 30.
  input.receive(worker)
      .map([&](int v) {
        if (!worker->isCurrent()) workerRanOnWorker = false;
        return v * 10;
      })
      .receive(DispatchQueue::main())
      .sink([&](const int& v) { out.push_back(v); })
      .store(set);
  for (int i = 1; i <= 3; ++i) input.send(i);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return out.size() == 3; }));
  EXPECT_EQ(out, (std::vector<int>{10, 20, 30}));
  EXPECT_TRUE(workerRanOnWorker);
}

// Senders on several queues, subscribers joining and leaving on main: run under ThreadSanitizer.
TEST_F(ReactiveThreads, SubjectsAndSetsAreRaceFreeAcrossThreads) {
  // Senders and subscribers run at once; the counts checked are only those fixed by the code.
  PassthroughSubject<int> subject;
  std::atomic<int> delivered{0};
  std::atomic<int> senders{0};
  std::atomic<int> steady{0};
  Cancellables set;
  // This sink is subscribed before any sender starts and is never cancelled, so it must see every
  // send: 4 queues times 500 values.
  subject.sink([&](const int&) { ++steady; }).store(set);
  std::vector<std::shared_ptr<SerialQueue>> queues;
  for (int q = 0; q < 4; ++q) queues.push_back(std::make_shared<SerialQueue>("test.sender" + std::to_string(q)));
  for (auto& queue : queues) {
    queue->async([subject, &senders] {
      for (int i = 0; i < 500; ++i) subject.send(i);
      ++senders;
    });
  }
  std::vector<AnyCancellable> churn;
  for (int round = 0; round < 40; ++round) {
    // Every fourth round stores a sink that lives until the finish: 10 in all.
    if (round % 4 == 0) subject.sink([&](const int&) { ++delivered; }).store(set);
    churn.push_back(subject.sink([&](const int&) { ++delivered; }));
    // churn keeps at most four cancellables, and erasing the oldest cancels it while senders may
    // be mid-send; delivered has no fixed total, so it is not checked.
    if (churn.size() > 4) churn.erase(churn.begin());
    std::this_thread::yield();
  }
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return senders == 4; }));
  queues.clear();  // joins the senders
  // The finish ends each stored sink, including the steady one, which empties the set.
  subject.send(Completion::finished());
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(steady, 4 * 500);
}

TEST_F(ReactiveThreads, SubscriptionFinishingOnAWorkerLeavesAMainThreadSet) {
  auto session = std::make_shared<SerialQueue>("test.prune");
  Cancellables set;
  // Each subject is held in the vector, which the worker reaches by reference.
  std::vector<PassthroughSubject<int>> requests(20);
  for (auto& request : requests) request.sink([](const int&) {}).store(set);
  EXPECT_EQ(set.size(), 20u);
  std::atomic<bool> sent{false};
  // Finishes arrive on the session thread, so the set owned by main is pruned from another thread.
  session->async([&requests, &sent] {
    for (auto& request : requests) request.send(Completion::finished());
    sent = true;
  });
  // sent turns true only after all 20 finishes are sent, and the set must be empty by then.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return sent.load(); }));
  EXPECT_TRUE(set.empty());
}

}  // namespace
}  // namespace platform::reactive
