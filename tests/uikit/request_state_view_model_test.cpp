// The request state every requesting view model shares: one request at a time, the loader's ends,
// failures always reaching the screen as a message, and a late end that never frees a newer request.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/dispatch/run_loop.h"

namespace talvex {
namespace {

using platform::reactive::Completion;

// An error that is no TalvexError. Its own description is never shown; the first case expects
// "unExpectedError" instead.
struct UndecodableReply : platform::Error {
  std::string description() const override { return "keyNotFound"; }
};

// Re-exports the protected request calls so the tests can drive them directly.
class Probe final : public RequestStateViewModel {
 public:
  using RequestStateViewModel::beginQuietRequest;
  using RequestStateViewModel::beginRequest;
  using RequestStateViewModel::endRequest;
  using RequestStateViewModel::requestEnd;
};

// Holds each value the two publishers emit, in order. The cancellables keep both sinks alive for
// as long as the record lives.
struct Recorded {
  std::vector<bool> loading;
  std::vector<std::shared_ptr<const TalvexError>> errors;
  platform::reactive::Cancellables subscriptions;
};

// The sinks capture the raw address of the heap object, which stays put when the unique_ptr is
// returned. A Recorded returned by value would move and leave those captures dangling.
std::unique_ptr<Recorded> record(const Probe& probe) {
  auto recorded = std::make_unique<Recorded>();
  probe.isLoading()
      ->eraseToAnyPublisher()
      .sink([](const Completion&) {}, [r = recorded.get()](bool loading) { r->loading.push_back(loading); })
      .store(recorded->subscriptions);
  probe.error()
      ->eraseToAnyPublisher()
      .sink([](const Completion&) {}, [r = recorded.get()](const auto& error) { r->errors.push_back(error); })
      .store(recorded->subscriptions);
  return recorded;
}

TEST(RequestStateViewModelTest, OneRequestAtATimeWithItsLoader) {
  Probe probe;
  auto recorded = record(probe);
  ASSERT_TRUE(probe.beginRequest());
  EXPECT_TRUE(probe.isRequestInFlight());
  EXPECT_FALSE(probe.beginRequest());
  EXPECT_FALSE(probe.beginQuietRequest());
  probe.endRequest(Completion::finished());
  EXPECT_FALSE(probe.isRequestInFlight());
  ASSERT_TRUE(probe.beginQuietRequest());
  probe.endRequest();
  // Worked trace: beginRequest emits true, endRequest emits false, beginQuietRequest emits
  // nothing, and the last endRequest emits false again.
  EXPECT_EQ(recorded->loading, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(recorded->errors.empty());
}

TEST(RequestStateViewModelTest, EveryFailureReachesTheScreenAsAMessage) {
  const auto serverError = std::make_shared<const ServerError>("Wrong code");
  struct Case {
    const char* what;
    platform::ErrorPtr failure;
    RequestStateViewModel::FailureShape shape;
    std::string shown;
  };
  // Case 1 shows a TalvexError's own message. Case 2 turns a foreign error into "unExpectedError".
  // In case 3 a shape replaces the failure, and its result's message is shown.
  const std::vector<Case> cases = {
      {"a TalvexError as it is", serverError, nullptr, "Wrong code"},
      {"an undecodable reply", std::make_shared<const UndecodableReply>(), nullptr, "unExpectedError"},
      {"the view model's shape", serverError,
       [](const platform::ErrorPtr&) { return std::make_shared<const AuthError>("ended"); }, "ended"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case runs through both the returned handler and the direct endRequest, and both must
    // give the same single message and one false.
    for (bool throughHandler : {false, true}) {
      Probe probe;
      auto recorded = record(probe);
      ASSERT_TRUE(probe.beginRequest());
      if (throughHandler) {
        probe.requestEnd(c.shape)(Completion::failure(c.failure));
      } else {
        probe.endRequest(Completion::failure(c.failure), c.shape);
      }
      EXPECT_FALSE(probe.isRequestInFlight());
      EXPECT_EQ(recorded->loading, (std::vector<bool>{true, false}));
      ASSERT_EQ(recorded->errors.size(), 1u);
      EXPECT_EQ(recorded->errors[0]->message(), c.shown);
    }
  }
}

TEST(RequestStateViewModelTest, ALateEndLeavesANewerRequestInFlight) {
  Probe probe;
  auto recorded = record(probe);
  ASSERT_TRUE(probe.beginRequest());
  // This handler belongs to the first request and is called only after a newer one has begun.
  auto firstEnd = probe.requestEnd();
  // The reply refuses: the request is over and the applicant sends again at once.
  probe.refuseRequest(std::make_shared<const ServerError>("Blurry"));
  ASSERT_TRUE(probe.beginRequest());
  // The late handler must not end the request begun after the refusal.
  firstEnd(Completion::finished());
  EXPECT_TRUE(probe.isRequestInFlight());
  // The refusal emitted false and the second beginRequest emitted true. The late end emits nothing
  // more.
  EXPECT_EQ(recorded->loading, (std::vector<bool>{true, false, true}));
  probe.requestEnd()(Completion::finished());
  EXPECT_FALSE(probe.isRequestInFlight());
  EXPECT_EQ(recorded->loading.back(), false);
}

// A reply ends its request on the URL session's queue, before the screen has its outcome on the
// main queue: a tap in between sends nothing, a request that follows from that end may start there,
// and once the main queue has caught up the applicant may send again.
TEST(RequestStateViewModelTest, ARequestEndedElsewhereHoldsTapsUntilTheMainQueueHasItsOutcome) {
  using platform::dispatch::RunLoop;
  // Drains main-queue work left by earlier tests, so only this test's lift runs in the later
  // drains.
  RunLoop::main().runUntilIdle();
  Probe probe;
  auto recorded = record(probe);
  ASSERT_TRUE(probe.beginRequest());
  // join() guarantees the end has run on the other thread while the main queue has not yet run its
  // part.
  std::thread([&] { probe.requestEnd()(Completion::finished()); }).join();
  EXPECT_TRUE(probe.isRequestInFlight());
  EXPECT_FALSE(probe.beginRequest()) << "a tap before the main queue has the outcome";
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(probe.isRequestInFlight());
  EXPECT_TRUE(probe.beginRequest());

  bool followed = false;
  // The end and a quiet begin run on the same other thread, before the main queue runs the lift
  // from that end.
  std::thread([&] {
    probe.endRequest(Completion::finished());
    followed = probe.beginQuietRequest();
  }).join();
  EXPECT_TRUE(followed) << "a request that follows from the end, on the queue where it ended";
  RunLoop::main().runUntilIdle();
  EXPECT_TRUE(probe.isRequestInFlight()) << "the earlier end's lift leaves the following request marked";
  // Trace: the first begin emits true, the first lift on the main queue emits false, the second
  // begin emits true, and the second end emits false. The quiet begin adds no true.
  EXPECT_EQ(recorded->loading, (std::vector<bool>{true, false, true, false}));
}

TEST(RequestStateViewModelTest, AScreensOwnSubjectsOrNone) {
  TalvexErrorSubject errors;
  std::vector<std::string> shown;
  platform::reactive::Cancellables subscriptions;
  errors.eraseToAnyPublisher()
      .sink([](const Completion&) {}, [&](const auto& e) { shown.push_back(e->message()); })
      .store(subscriptions);
  // Inherits the constructor that takes an error subject and a loading subject, so a screen can
  // pass its own subjects or none.
  class Handed final : public RequestStateViewModel {
   public:
    using RequestStateViewModel::beginRequest;
    using RequestStateViewModel::endRequest;
    using RequestStateViewModel::RequestStateViewModel;
  };
  Handed handed(errors, std::nullopt);
  // Built with nullopt, the view model has no loading publisher at all.
  EXPECT_FALSE(handed.isLoading().has_value());
  ASSERT_TRUE(handed.beginRequest());
  handed.endRequest(Completion::failure(std::make_shared<const ServerError>("Refused")));
  EXPECT_EQ(shown, std::vector<std::string>{"Refused"});
  // After the error subject is cleared, failures still end requests but reach no subscriber.
  handed.setError(std::nullopt);
  ASSERT_TRUE(handed.beginRequest());
  handed.endRequest(Completion::failure(std::make_shared<const ServerError>("Unheard")));
  EXPECT_EQ(shown, std::vector<std::string>{"Refused"});
}

}  // namespace
}  // namespace talvex
