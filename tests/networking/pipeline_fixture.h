// A gateway on an address of the test's own, the framework pointed at it, and a way to wait for
// a publisher's outcome on the URL session's queue.
#ifndef TESTS_NETWORKING_PIPELINE_FIXTURE_H_
#define TESTS_NETWORKING_PIPELINE_FIXTURE_H_

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/networking/api/api_manager.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "gateway/gateway.h"
#include "network_test_support.h"
#include "support/local_gateway.h"

namespace talvex::testing {

// How long a test waits for what it expects (an outcome, a state the gateway says). A wait that is
// met returns at once, so this is patience for a loaded machine, never a measure of speed.
inline constexpr std::chrono::seconds kPatience{120};

// What a subscription received. Waiting blocks on a condition variable until the outcome came.
template <typename T>
struct Outcome {
  std::vector<T> values;
  std::optional<platform::reactive::Completion> completion;
  bool deliveredOnSessionQueue = true;
  bool deliveredOnSubscribingThread = false;

  platform::ErrorPtr error() const { return completion ? completion->error() : nullptr; }
  template <typename E>
  std::shared_ptr<const E> errorAs() const {
    return std::dynamic_pointer_cast<const E>(error());
  }
};

class PipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gateway_ = startLocalGateway();
    ASSERT_TRUE(gateway_);
    storeRecord(std::nullopt);
  }
  void TearDown() override { stopLocalGateway(gateway_); }

  platform::net::URLSessionConfiguration sessionConfiguration_;

  void useScenario(std::string_view text) { testing::useScenario(*gateway_, text); }

  // A manager of the environment, with its session's request time-out and an optional boundary;
  // the rest of its session's settings come from sessionConfiguration_.
  std::shared_ptr<APIManager> makeManager(InternalEnvironment environment, double timeoutSeconds = 60.0,
                                          BoundaryMaker boundary = makeMultipartBoundary) {
    platform::net::URLSessionConfiguration configuration = sessionConfiguration_;
    configuration.timeoutIntervalForRequest = timeoutSeconds;
    configuration.timeoutIntervalForResource = timeoutSeconds;
    auto session = platform::net::URLSession::make(configuration);
    if (environment == InternalEnvironment::local) {
      return APIManager::make(session, std::make_shared<const PlainRequestAdapter>(boundary),
                              std::make_shared<const PlainResponseAdapter>());
    }
    return APIManager::make(session, std::make_shared<const EncryptedRequestAdapter>(boundary),
                            std::make_shared<const EncryptedResponseAdapter>());
  }

  // Subscribes and waits (at most `seconds`) for the completion.
  template <typename T>
  Outcome<T> await(const platform::reactive::AnyPublisher<T>& publisher,
                   const std::shared_ptr<platform::dispatch::DispatchQueue>& sessionQueue,
                   int seconds = static_cast<int>(kPatience.count())) {
    auto state = std::make_shared<Shared<T>>();
    const auto subscriber = std::this_thread::get_id();
    auto cancellable = publisher.sink(
        [state, sessionQueue, subscriber](const platform::reactive::Completion& completion) {
          std::lock_guard lock(state->mutex);
          state->note(sessionQueue, subscriber);
          state->outcome.completion = completion;
          state->done.notify_all();
        },
        [state, sessionQueue, subscriber](const T& value) {
          std::lock_guard lock(state->mutex);
          state->note(sessionQueue, subscriber);
          state->outcome.values.push_back(value);
        });
    std::unique_lock lock(state->mutex);
    bool ended = state->done.wait_for(lock, std::chrono::seconds(seconds),
                                      [&] { return state->outcome.completion.has_value(); });
    EXPECT_TRUE(ended) << "no outcome within " << seconds << " s";
    return state->outcome;
  }

  // Waits (at most kPatience) until the gateway has recorded `count` requests: each once the status
  // its client gets is known.
  std::vector<gateway::RecordedRequest> awaitRecorded(std::size_t count) {
    gateway_->waitFor([count](const gateway::GatewayCounts& c) { return c.answered >= count; }, kPatience);
    return gateway_->requests();
  }

  std::unique_ptr<gateway::Gateway> gateway_;

 private:
  template <typename T>
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    Outcome<T> outcome;
    void note(const std::shared_ptr<platform::dispatch::DispatchQueue>& queue, std::thread::id subscriber) {
      if (!queue->isCurrent()) outcome.deliveredOnSessionQueue = false;
      if (std::this_thread::get_id() == subscriber) outcome.deliveredOnSubscribingThread = true;
    }
  };
};

inline std::string textOf(const platform::foundation::Data& data) { return std::string(data.begin(), data.end()); }

}  // namespace talvex::testing

#endif  // TESTS_NETWORKING_PIPELINE_FIXTURE_H_
