/*
 * Exercises the reactive library's publishers, subjects and operators through Recorder, which
 * subscribes with sink and keeps every value and completion in arrival order so each test can
 * compare them afterwards. Each test builds a chain, drives it by sending values or completions
 * into subjects or by settling a Future's promise, then checks what reached the recorder.
 * handleEvents hooks count cancellations to show that operators cancel upstream exactly once,
 * whether on failure, on cancel() or when the AnyCancellable is destroyed. The Cancellables tests
 * check that stored subscriptions leave their set when they end, and are cancelled by removeAll or
 * by destroying the set.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/error.h"
#include "platform/reactive/any_publisher.h"
#include "platform/reactive/current_value_subject.h"
#include "platform/reactive/future.h"
#include "platform/reactive/just.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/reactive/thrown_error.h"
#include "platform/reactive/void.h"

namespace platform::reactive {
namespace {

// Records everything a subscription delivers.
template <class T>
struct Recorder {
  // Values in the order the subscription delivered them.
  std::vector<T> values;
  // A publisher that keeps its contract leaves at most one entry here; finished() and failure()
  // rely on that.
  std::vector<Completion> completions;

  // The closures capture this, so each test declares its Recorder before the returned
  // AnyCancellable, which is then destroyed first and stops deliveries before the recorder goes
  // away.
  template <class P>
  AnyCancellable subscribe(const P& publisher) {
    return publisher.sink([this](const Completion& c) { completions.push_back(c); },
                          [this](const T& v) { values.push_back(v); });
  }
  // True only for exactly one completion that is a finish, so a doubled end also fails the check.
  bool finished() const { return completions.size() == 1 && completions[0].isFinished(); }
  // Gives the error's description for a single failure; no completion, several, or a finish all
  // yield an empty string.
  std::string failure() const {
    return completions.size() == 1 && completions[0].isFailure() ? completions[0].error()->description() : "";
  }
};

// Every helper-made error has code -1, which is why the expected descriptions read "Code=-1".
ErrorPtr nsError(const std::string& domain) { return std::make_shared<NSError>(domain, -1); }

TEST(Reactive, JustAndFailEndAtOnce) {
  Recorder<int> just;
  // Just delivers 7 and its finish during subscribe, so both are recorded by the time sink
  // returns.
  auto a = just.subscribe(Just<int>(7));
  EXPECT_EQ(just.values, std::vector<int>{7});
  EXPECT_TRUE(just.finished());

  Recorder<int> fail;
  // Fail sends no value, only the failure completion.
  auto b = fail.subscribe(Fail<int>(nsError("boom")));
  EXPECT_TRUE(fail.values.empty());
  EXPECT_EQ(fail.failure(), "Error Domain=boom Code=-1 \"(null)\"");
}

TEST(Reactive, PassthroughSubjectSendsToCurrentSubscribersAndEndsOnce) {
  PassthroughSubject<std::string> subject;
  Recorder<std::string> early;
  auto e = early.subscribe(subject);
  subject.send("a");
  Recorder<std::string> late;
  // A PassthroughSubject keeps no past values, so this late subscriber never sees "a".
  auto l = late.subscribe(subject);
  subject.send("b");
  subject.send(Completion::finished());
  // After the first completion the subject is over: this failure and the next value are dropped.
  subject.send(Completion::failure(nsError("ignored")));
  subject.send("after end");
  Recorder<std::string> afterEnd;
  // A subscriber that joins after the end is sent the stored finish at once and nothing else.
  auto x = afterEnd.subscribe(subject);

  EXPECT_EQ(early.values, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(late.values, (std::vector<std::string>{"b"}));
  EXPECT_TRUE(early.finished());
  EXPECT_TRUE(late.finished());
  EXPECT_TRUE(afterEnd.values.empty());
  EXPECT_TRUE(afterEnd.finished());
}

TEST(Reactive, CurrentValueSubjectReplaysItsValue) {
  CurrentValueSubject<bool> loading(false);
  Recorder<bool> first;
  // Subscribing replays the current value first, hence false before the true sent below.
  auto f = first.subscribe(loading);
  loading.send(true);
  Recorder<bool> second;
  auto s = second.subscribe(loading);
  EXPECT_EQ(first.values, (std::vector<bool>{false, true}));
  EXPECT_EQ(second.values, std::vector<bool>{true});
  EXPECT_TRUE(loading.value());
  loading.send(Completion::finished());
  // Once finished, sends no longer change the stored value, so value() stays true.
  loading.send(false);
  EXPECT_TRUE(loading.value());
}

TEST(Reactive, FutureRunsOnceAtCreationAndReplaysItsResult) {
  int attempts = 0;
  Future<int>::Promise fulfil;
  Future<int> future([&](Future<int>::Promise promise) {
    ++attempts;
    fulfil = std::move(promise);
  });
  // The closure runs as soon as the Future is built, not on subscription, and never again.
  EXPECT_EQ(attempts, 1);
  Recorder<int> before;
  auto b = before.subscribe(future);
  // Until the promise is called, a subscriber gets neither value nor completion.
  EXPECT_TRUE(before.completions.empty());
  fulfil(5);
  // Only the first settlement counts; 6 is ignored.
  fulfil(6);
  Recorder<int> after;
  // A subscriber after settlement gets the stored 5 and a finish without the closure running
  // again.
  auto a = after.subscribe(future);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(before.values, std::vector<int>{5});
  EXPECT_TRUE(before.finished());
  EXPECT_EQ(after.values, std::vector<int>{5});
  EXPECT_TRUE(after.finished());

  Recorder<Void> failed;
  // A promise given std::unexpected settles the Future as a failure, so no value is sent.
  auto c = failed.subscribe(Future<Void>([](auto promise) { promise(std::unexpected(nsError("denied"))); }));
  EXPECT_TRUE(failed.values.empty());
  EXPECT_NE(failed.failure().find("denied"), std::string::npos);
}

TEST(Reactive, CancelledFutureSubscriberGetsNothing) {
  Future<int>::Promise fulfil;
  Future<int> future([&](auto promise) { fulfil = promise; });
  Recorder<int> recorder;
  auto subscription = recorder.subscribe(future);
  subscription.cancel();
  // A second cancel does nothing.
  subscription.cancel();
  // Settling after the cancel delivers nothing to the cancelled subscriber.
  fulfil(1);
  EXPECT_TRUE(recorder.values.empty());
  EXPECT_TRUE(recorder.completions.empty());
}

TEST(Reactive, MapAndMapErrorTransform) {
  PassthroughSubject<int> subject;
  Recorder<std::string> recorder;
  // map turns 21 into "42"; mapError replaces any failure with an NSError whose domain is "wrapped
  // " plus the upstream description.
  auto s = recorder.subscribe(subject.map([](int v) { return std::to_string(v * 2); }).mapError([](const ErrorPtr& e) {
    return nsError("wrapped " + e->description());
  }));
  subject.send(21);
  // ExceptionError("inner") describes itself as "inner", giving the domain "wrapped inner".
  subject.send(Completion::failure(std::make_shared<ExceptionError>("inner")));
  EXPECT_EQ(recorder.values, std::vector<std::string>{"42"});
  EXPECT_EQ(recorder.completions.at(0).error()->description(), "Error Domain=wrapped inner Code=-1 \"(null)\"");
}

TEST(Reactive, TryMapTurnsThrowsIntoFailuresAndCancelsUpstream) {
  // Each case throws a different kind of object, to check how tryMap turns it into an error.
  struct Case {
    std::function<void()> raise;
    std::string description;
    bool isNSError;
  };
  std::vector<Case> cases = {
      {[] { throw NSError("thrown", 3); }, "Error Domain=thrown Code=3 \"(null)\"", true},
      {[] { throw nsError("as pointer"); }, "Error Domain=as pointer Code=-1 \"(null)\"", true},
      {[] { throw std::runtime_error("bad reply"); }, "bad reply", false},
      {[] { throw 42; }, "unknown exception", false},
  };
  // Each case gets a fresh subject, so a subject ended by an earlier case is not reused.
  for (const auto& c : cases) {
    PassthroughSubject<int> subject;
    int cancels = 0;
    Recorder<int> recorder;
    // Only -1 throws: 1 passes through, the throw fails the chain, and 2 and the finish are
    // dropped because tryMap has cancelled upstream.
    auto s = recorder.subscribe(subject.handleEvents({.receiveCancel = [&] { ++cancels; }}).tryMap([&](int v) {
      if (v < 0) c.raise();
      return v;
    }));
    subject.send(1);
    subject.send(-1);
    subject.send(2);
    subject.send(Completion::finished());
    EXPECT_EQ(recorder.values, std::vector<int>{1}) << c.description;
    // ASSERT here guards the completions[0] access below.
    ASSERT_EQ(recorder.completions.size(), 1u) << c.description;
    EXPECT_EQ(recorder.failure(), c.description);
    // An NSError thrown by value or as a pointer stays an NSError; a std::exception keeps its
    // what() text and anything else becomes "unknown exception", neither of them an NSError.
    EXPECT_EQ(dynamic_cast<const NSError*>(recorder.completions[0].error().get()) != nullptr, c.isNSError);
    EXPECT_EQ(cancels, 1) << c.description;
  }
}

TEST(Reactive, FlatMapMergesInnersAndFinishesAfterAll) {
  PassthroughSubject<int> outer;
  std::vector<PassthroughSubject<std::string>> inners(2);
  Recorder<std::string> recorder;
  // The lambda returns a copy of the subject, yet sends on inners[i] still reach the recorder, so
  // copies of a subject share their subscribers.
  auto s = recorder.subscribe(outer.flatMap([&](int i) { return inners[i]; }));
  outer.send(0);
  outer.send(1);
  // Inner values pass on in arrival order, not in the order the inners were opened: b1 comes
  // before a1.
  inners[1].send("b1");
  inners[0].send("a1");
  outer.send(Completion::finished());
  inners[0].send(Completion::finished());
  // The outer end plus one finished inner is not enough; flatMap waits for every inner.
  EXPECT_TRUE(recorder.completions.empty());
  inners[1].send("b2");
  // The last inner ending now finishes the whole chain.
  inners[1].send(Completion::finished());
  EXPECT_EQ(recorder.values, (std::vector<std::string>{"b1", "a1", "b2"}));
  EXPECT_TRUE(recorder.finished());

  // A chained request: the inner publisher's value and end pass through.
  Recorder<int> chained;
  // Just inside flatMap: the inner's 3 and its finish pass straight through.
  auto c = chained.subscribe(Just<int>(2).flatMap([](int v) { return Just<int>(v + 1); }));
  EXPECT_EQ(chained.values, std::vector<int>{3});
  EXPECT_TRUE(chained.finished());
}

TEST(Reactive, FlatMapInnerFailureFailsAndCancelsTheRest) {
  PassthroughSubject<int> outer;
  PassthroughSubject<int> slow;
  int outerCancels = 0;
  int slowCancels = 0;
  Recorder<int> recorder;
  // Outer 0 opens slow and keeps it open; outer 1 maps to a publisher that fails at once.
  auto s = recorder.subscribe(outer.handleEvents({.receiveCancel = [&] { ++outerCancels; }}).flatMap([&](int v) {
    if (v == 0) return slow.handleEvents({.receiveCancel = [&] { ++slowCancels; }});
    // eraseToAnyPublisher gives this branch the same type as the handleEvents branch, which a
    // lambda with two return statements needs.
    return Fail<int>(nsError("inner")).eraseToAnyPublisher();
  }));
  outer.send(0);
  outer.send(1);
  // The chain has already failed, so this value is dropped.
  slow.send(9);
  EXPECT_TRUE(recorder.values.empty());
  EXPECT_NE(recorder.failure().find("inner"), std::string::npos);
  // The inner failure cancels both the outer publisher and the still-open inner, each once.
  EXPECT_EQ(outerCancels, 1);
  EXPECT_EQ(slowCancels, 1);
}

TEST(Reactive, ReleasingTheSubscriptionCancelsUpstreamOnce) {
  PassthroughSubject<int> subject;
  PassthroughSubject<int> inner;
  int cancels = 0;
  int innerCancels = 0;
  int completions = 0;
  Recorder<int> recorder;
  {
    auto s = recorder.subscribe(
        subject
            .handleEvents(
                {.receiveCompletion = [&](const Completion&) { ++completions; }, .receiveCancel = [&] { ++cancels; }})
            .flatMap([&](int) { return inner.handleEvents({.receiveCancel = [&] { ++innerCancels; }}); }));
    subject.send(1);
    // Outer 1 opened inner, so 10 is delivered.
    inner.send(10);
    s.cancel();
    // A second cancel does not reach either upstream again.
    s.cancel();
    inner.send(11);
    // Both sends come after the cancel and are dropped.
    subject.send(2);
  }
  // The subscription was cancelled, so this finish reaches neither the receiveCompletion hook nor
  // the recorder.
  subject.send(Completion::finished());
  EXPECT_EQ(recorder.values, std::vector<int>{10});
  EXPECT_TRUE(recorder.completions.empty());
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(innerCancels, 1);
  EXPECT_EQ(completions, 0);
}

TEST(Reactive, HandWrittenPublisherStopsItsWorkWhenReleased) {
  int started = 0;
  int stopped = 0;
  std::shared_ptr<Subscriber<int>> pending;  // a transfer in flight keeps its subscriber
  // The closure runs once per subscriber and hands it a subscription whose cancel closure counts a
  // stop.
  AnyPublisher<int> transfer([&](std::shared_ptr<Subscriber<int>> subscriber) {
    ++started;
    subscriber->receiveSubscription(std::make_shared<SimpleSubscription>([&] { ++stopped; }));
    pending = subscriber;
  });
  Recorder<std::string> recorder;
  {
    // map and mapError sit between the sink and the transfer, so cancellation must pass through
    // both to reach the transfer's subscription.
    auto first =
        recorder.subscribe(transfer.map([](int v) { return std::to_string(v); }).mapError([](auto e) { return e; }));
    Recorder<int> other;
    auto second = other.subscribe(transfer);  // cold: each subscriber starts its own transfer
    EXPECT_EQ(started, 2);
  }
  // Leaving the scope destroyed both cancellables, which stopped both transfers.
  EXPECT_EQ(stopped, 2);
  pending->receiveValue(1);  // a reply that arrives after the release goes nowhere
  pending->receiveCompletion(Completion::finished());
  EXPECT_TRUE(recorder.values.empty());
  EXPECT_TRUE(recorder.completions.empty());

  Recorder<int> never;
  // A default AnyPublisher neither sends values nor completes.
  auto n = never.subscribe(AnyPublisher<int>());
  EXPECT_TRUE(never.values.empty() && never.completions.empty());
}

TEST(Reactive, SinkReleasesItsClosuresWhenItEnds) {
  PassthroughSubject<int> subject;
  auto owner = std::make_shared<int>(0);
  std::weak_ptr<int> weak = owner;
  Cancellables set;
  // Both closures capture owner, so the sink keeps the int alive while the subscription runs.
  subject.sink([owner](const Completion&) {}, [owner](const int& v) { *owner = v; }).store(set);
  // From here only the sink's closures keep the int alive.
  owner.reset();
  subject.send(3);
  EXPECT_EQ(*weak.lock(), 3);
  subject.send(Completion::finished());
  // The finish makes the sink drop its closures, which releases the last owner even though the
  // cancellable is still stored.
  EXPECT_TRUE(weak.expired());
}

TEST(Cancellables, FinishedSubscriptionsLeaveTheSet) {
  Cancellables set;
  PassthroughSubject<int> live;
  PassthroughSubject<int> finishing;
  // Just has already finished when store runs, so nothing is added.
  Just<int>(1).sink([](const int&) {}).store(set);  // ended before it was stored
  EXPECT_TRUE(set.empty());
  live.sink([](const int&) {}).store(in(set));
  finishing.sink([](const int&) {}).store(set);
  EXPECT_EQ(set.size(), 2u);
  // A failure also ends the subscription and removes it, leaving only the live one.
  finishing.send(Completion::failure(nsError("x")));
  EXPECT_EQ(set.size(), 1u);

  int cancels = 0;
  live.handleEvents({.receiveCancel = [&] { ++cancels; }}).sink([](const int&) {}).store(set);
  // removeAll cancels each stored subscription; only the handleEvents one counts, and the set ends
  // empty.
  set.removeAll();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(set.empty());
}

TEST(Cancellables, DestroyingTheSetCancels) {
  PassthroughSubject<int> subject;
  int received = 0;
  int cancels = 0;
  {
    Cancellables set;
    subject.handleEvents({.receiveCancel = [&] { ++cancels; }}).sink([&](const int&) { ++received; }).store(set);
    // A bare AnyCancellable runs its closure on cancel, giving the second count.
    AnyCancellable([&] { ++cancels; }).store(set);
    subject.send(1);
  }
  // The set is gone, so the sink was cancelled and 2 is never received.
  subject.send(2);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(cancels, 2);
}

}  // namespace
}  // namespace platform::reactive
