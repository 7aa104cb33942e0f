// The publisher form of a URL session's data tasks.
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loopback_servers.h"
#include "platform/net/url_error.h"
#include "platform/net/url_session.h"

namespace platform::net {
namespace {

using reactive::AnyCancellable;
using reactive::Completion;
using testing::HttpServer;
using testing::WatchedServer;

// How long a test waits for an outcome: a wait that is met returns at once, so this is patience for a
// loaded machine, never a measure of speed.
constexpr auto kPatience = std::chrono::seconds(120);

// Records what a subscriber receives and whether it came on the session's delegate queue.
class Recorder {
 public:
  explicit Recorder(std::shared_ptr<dispatch::DispatchQueue> queue) : queue_(std::move(queue)) {}

  // The caller holds the returned cancellable. The release test drops it to stop the transfer.
  AnyCancellable subscribe(const reactive::AnyPublisher<DataTaskOutput>& publisher) {
    return publisher.sink(
        [this](const Completion& completion) {
          std::lock_guard lock(mutex_);
          // A promise can be set only once, so a second completion would make set_value throw
          // std::future_error.
          events_.push_back(completion.isFinished() ? "finished" : "failure");
          error_ = completion.error();
          // Sticky: a single callback that runs off the delegate queue marks the whole run.
          offQueue_ = offQueue_ || !queue_->isCurrent();
          ended_.set_value();
        },
        [this](const DataTaskOutput& output) {
          std::lock_guard lock(mutex_);
          // A non-HTTP response is recorded with status 0, so the value still shows in events.
          auto* http = dynamic_cast<const HTTPURLResponse*>(output.response.get());
          events_.push_back("value " + std::to_string(http ? http->statusCode() : 0) + " " +
                            std::string(output.data.begin(), output.data.end()));
          offQueue_ = offQueue_ || !queue_->isCurrent();
        });
  }
  // Waits up to kPatience for a completion. False means none came in time, and the future can be
  // waited on again.
  bool ended() { return endedFuture_.wait_for(kPatience) == std::future_status::ready; }
  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  ErrorPtr error() const {
    std::lock_guard lock(mutex_);
    return error_;
  }
  bool offQueue() const {
    std::lock_guard lock(mutex_);
    return offQueue_;
  }

 private:
  std::shared_ptr<dispatch::DispatchQueue> queue_;
  // mutable so the const accessors can lock it, since the callbacks write from the delegate queue
  // while the test thread reads.
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  ErrorPtr error_;
  bool offQueue_ = false;
  std::promise<void> ended_;
  // Must follow ended_, because members initialise in declaration order; swapping the two would
  // call get_future on an unconstructed promise.
  std::future<void> endedFuture_ = ended_.get_future();
};

// The URL text must parse, because the optional from URL::fromString is dereferenced directly.
URLRequest requestFor(const std::string& url) { return URLRequest(*URL::fromString(url)); }

TEST(DataTaskPublisherTest, SendsOncePerSubscriberAndDeliversOneValueThenFinishedOnTheDelegateQueue) {
  HttpServer server;
  server.server.Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  server.start();
  auto session = URLSession::make();
  auto publisher = session->dataTaskPublisher(requestFor(server.url("/hello")));
  EXPECT_TRUE(server.seen().empty());  // cold: nothing goes out before a subscriber

  Recorder first(session->delegateQueue());
  Recorder second(session->delegateQueue());
  // Two subscriptions to one publisher: each must make its own request and receive its own value
  // and completion.
  auto a = first.subscribe(publisher);
  auto b = second.subscribe(publisher);
  ASSERT_TRUE(first.ended());
  ASSERT_TRUE(second.ended());
  for (Recorder* recorder : {&first, &second}) {
    EXPECT_EQ(recorder->events(), (std::vector<std::string>{"value 200 hi", "finished"}));
    EXPECT_FALSE(recorder->offQueue());
  }
  // One request per subscriber shows that the subscribers do not share a single transfer.
  EXPECT_EQ(server.seen().size(), 2u);
}

TEST(DataTaskPublisherTest, ATransportFailureEndsWithTheURLErrorAndNoValue) {
  auto session = URLSession::make();
  Recorder recorder(session->delegateQueue());
  // A loopback address on an unused port, so the connection fails and the error must surface as
  // URLError cannotConnectToHost.
  auto subscription = recorder.subscribe(
      session->dataTaskPublisher(requestFor("http://127.40.0.1:" + std::to_string(testing::unusedPort()) + "/x")));
  ASSERT_TRUE(recorder.ended());
  EXPECT_EQ(recorder.events(), std::vector<std::string>{"failure"});
  auto* error = dynamic_cast<const URLError*>(recorder.error().get());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code(), URLError::Code::cannotConnectToHost);
}

TEST(DataTaskPublisherTest, ReleasingTheSubscriptionStopsTheTransferAndDeliversNothing) {
  WatchedServer watched;
  HttpServer after;
  after.server.Get("/after",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
  after.start();
  auto session = URLSession::make();
  Recorder recorder(session->delegateQueue());
  {
    auto subscription = recorder.subscribe(session->dataTaskPublisher(requestFor(watched.server.url("/x"))));
    // The server already has the request when the subscription goes, so the release stops a
    // transfer under way rather than one not yet sent.
    ASSERT_EQ(watched.requestedFuture.wait_for(kPatience), std::future_status::ready);
  }  // released here
  // Waits for the watched server to see the client's connection close.
  ASSERT_EQ(watched.closedFuture.wait_for(kPatience), std::future_status::ready);

  // A later task's completion runs after whatever the stopped one left on the delegate queue.
  std::promise<void> later;
  auto laterFuture = later.get_future();
  // The completion's three arguments are ignored; the task only marks a point on the delegate
  // queue.
  session->dataTask(requestFor(after.url("/after")), [&later](auto, auto, auto) { later.set_value(); })->resume();
  ASSERT_EQ(laterFuture.wait_for(kPatience), std::future_status::ready);
  // Nothing at all, not even a failure completion, reaches the released subscriber.
  EXPECT_TRUE(recorder.events().empty());
}

}  // namespace
}  // namespace platform::net
