// roundtrip: 200 sequential small requests through an API manager of the local environment to the
// in-process gateway, against bare libcurl sending the same requests to the same gateway, the two
// run pair by pair. The framework never blocks its caller (a reply comes on the URL session's
// delegate queue), so the bare side that the bound holds it to is libcurl used the same way: a multi
// handle driven on a thread of its own, which takes each request from the caller, waits for work as
// a session's worker does and hands the outcome back to the waiting caller through a future; the
// ratio then measures the framework's own code. Bound: 1.5 on the median of the pair ratios. For
// information it also prints the ratio against one easy handle performing on the caller's thread,
// whose caller sleeps in libcurl's poll and so is spared the wake-up that an asynchronous client's
// waiting caller pays on top (most of that figure). Every session (a manager's, or a bare client's)
// must reach the gateway over exactly one connection.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "TalvexFramework/core/config/talvex_init_model.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexFramework/networking/factory/api_manager_factory.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "bench_gateway.h"
#include "bench_support.h"
#include "gateway/gateway.h"
#include "platform/dispatch/hand_offs.h"

namespace {

using namespace talvex;

constexpr double kBound = 1.5;
constexpr int kRequests = 200;
constexpr const char* kPayload = "step 3";

gateway::Gateway* g_gateway = nullptr;

struct ConnectionTally {
  std::size_t sessions = 0;
  std::size_t connections = 0;
};
ConnectionTally g_framework;
ConnectionTally g_bare;
ConnectionTally g_bareSync;

// Sends one request and waits for its outcome; false when it failed. The caller waits on a future,
// whose state the outcome sets and wakes it in one step: a condition variable notified under its
// mutex would often wake the caller only to put it to sleep again on that mutex.
bool send(APIManagerProtocol& manager) {
  auto outcome = std::make_shared<std::promise<bool>>();
  std::future<bool> succeeded = outcome->get_future();
  auto cancellable = request<EmptyResponseModel>(manager, SplashRequest::logPayload(kPayload), "")
                         .sink(
                             [outcome](const platform::reactive::Completion& completion) {
                               // The outcome goes back to the waiting caller: one more hand-off.
                               platform::dispatch::countThreadHandOff();
                               outcome->set_value(!completion.error());
                             },
                             [](const EmptyResponseModel&) {});
  return succeeded.get();
}

// One session of a new manager, and its requests.
bench::Measured frameworkUnit() {
  static const APIManagerFactory factory(InternalEnvironment::local, std::make_shared<PinningManager>());
  const std::size_t connectionsBefore = g_gateway->connectionCount();
  bool failed = false;
  const bench::Measured measured = bench::measure([&] {
    std::shared_ptr<APIManagerProtocol> manager = factory.makeAPIManager();
    for (int i = 0; i < kRequests && !failed; ++i) failed = !send(*manager);
  });
  if (failed) throw std::runtime_error("a request failed");
  ++g_framework.sessions;
  g_framework.connections += g_gateway->connectionCount() - connectionsBefore;
  return measured;
}

std::size_t discard(char*, std::size_t size, std::size_t count, void* sink) {
  static_cast<std::string*>(sink)->append(size * count, '\0');
  return size * count;
}

const std::string& bareURL() {
  static const std::string url =
      "http://" + g_gateway->bindAddress() + ":" + std::to_string(g_gateway->plainPort()) + "/api/v1/Auth/LogPayload";
  return url;
}

const std::string& bareBody() {
  static const std::string body = std::string(R"({"payload":")") + kPayload + R"("})";
  return body;
}

// An easy handle set up for the route, with the request's header fields.
class BareRequest {
 public:
  BareRequest() : curl_(curl_easy_init()) {
    headers_ = curl_slist_append(nullptr, "Content-Type: application/json");
    headers_ = curl_slist_append(headers_, "Accept-Language: en");
    curl_easy_setopt(curl_, CURLOPT_URL, bareURL().c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, bareBody().c_str());
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &reply_);
  }
  ~BareRequest() {
    curl_slist_free_all(headers_);
    curl_easy_cleanup(curl_);
  }
  BareRequest(const BareRequest&) = delete;
  BareRequest& operator=(const BareRequest&) = delete;

  CURL* handle() const { return curl_; }

  // Whether the finished transfer got its reply; makes the handle ready for the next one.
  bool succeeded(CURLcode result) {
    long status = 0;
    const bool ok =
        result == CURLE_OK && curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    reply_.clear();
    return ok;
  }

 private:
  CURL* const curl_;
  curl_slist* headers_ = nullptr;
  std::string reply_;
};

// libcurl as an asynchronous client uses it: a multi handle driven on a thread of its own. send()
// hands the request to that thread and waits on a future for the outcome, as the framework's caller
// does. The thread waits for work as a URL session's worker does: with no transfer running it looks
// for a new request for 200 us before it sleeps in curl_multi_poll(), and a request wakes it only
// when it sleeps; so both sides make the same hand-offs and wake-ups per request, and what differs
// is the code that runs.
class BareAsyncClient {
 public:
  BareAsyncClient() : multi_(curl_multi_init()), thread_([this] { work(); }) {}
  ~BareAsyncClient() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    notify();
    thread_.join();
    curl_multi_cleanup(multi_);
  }
  BareAsyncClient(const BareAsyncClient&) = delete;
  BareAsyncClient& operator=(const BareAsyncClient&) = delete;

  bool send() {
    std::promise<bool> outcome;
    std::future<bool> succeeded = outcome.get_future();
    platform::dispatch::countThreadHandOff();  // the request, to the client's thread
    {
      std::lock_guard lock(mutex_);
      waiting_ = &outcome;
    }
    notify();
    return succeeded.get();
  }

 private:
  void notify() {
    news_.store(true);
    if (sleeping_.load()) curl_multi_wakeup(multi_);
  }

  void work() {
    BareRequest request;
    std::promise<bool>* running = nullptr;
    while (true) {
      {
        std::lock_guard lock(mutex_);
        if (running == nullptr && waiting_ != nullptr) {
          running = std::exchange(waiting_, nullptr);
          curl_multi_add_handle(multi_, request.handle());
        }
        if (running == nullptr && stopping_) break;
      }
      int active = 0;
      curl_multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE || running == nullptr) continue;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, request.handle());
        platform::dispatch::countThreadHandOff();  // the outcome, back to the waiting caller
        std::exchange(running, nullptr)->set_value(request.succeeded(result));
      }
      if (!news_.load() && !(running == nullptr && lookForNews())) {
        sleeping_.store(true);
        if (!news_.load()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        sleeping_.store(false);
      }
      news_.store(false);
    }
  }

  bool lookForNews() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    do {
      if (news_.load()) return true;
      std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return news_.load();
  }

  CURLM* const multi_;
  std::mutex mutex_;
  std::promise<bool>* waiting_ = nullptr;
  bool stopping_ = false;
  std::atomic<bool> news_{false};
  std::atomic<bool> sleeping_{false};
  std::thread thread_;  // last: it starts once the rest is set up
};

// Measures one bare session (`session` gives false when a request failed) and tallies its connections.
template <typename Session>
bench::Measured bareSession(ConnectionTally& tally, Session session, const char* failure) {
  const std::size_t connectionsBefore = g_gateway->connectionCount();
  bool failed = false;
  const bench::Measured measured = bench::measure([&] { failed = !session(); });
  if (failed) throw std::runtime_error(failure);
  ++tally.sessions;
  tally.connections += g_gateway->connectionCount() - connectionsBefore;
  return measured;
}

// One new asynchronous client, and the requests through it.
bench::Measured bareUnit() {
  return bareSession(
      g_bare,
      [] {
        BareAsyncClient client;
        for (int i = 0; i < kRequests; ++i) {
          if (!client.send()) return false;
        }
        return true;
      },
      "a bare request failed");
}

// One new easy handle performing on the caller's thread, and the same requests over it.
bench::Measured bareSyncUnit() {
  return bareSession(
      g_bareSync,
      [] {
        BareRequest request;
        for (int i = 0; i < kRequests; ++i) {
          if (!request.succeeded(curl_easy_perform(request.handle()))) return false;
        }
        return true;
      },
      "a bare synchronous request failed");
}

bool checkConnections(const char* what, const ConnectionTally& tally) {
  if (tally.sessions == tally.connections) return true;
  std::fprintf(stderr, "roundtrip: %s made %zu sessions over %zu connections\n", what, tally.sessions,
               tally.connections);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bench::setUpEnvironment();
  bench::initialize(&argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  std::unique_ptr<gateway::Gateway> gw = bench::startBenchGateway("roundtrip");
  if (!gw) return 2;
  g_gateway = gw.get();
  Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "bench-tenant",
                                                         .tenantSecret = "bench-tenant-secret",
                                                         .talvexEnviroment = std::nullopt,
                                                         .localizationCode = LocalizationEnum::en,
                                                         .talvexMode = TalvexMode::onboarding,
                                                         .isEgyptionNationalId = true}));

  const bench::PairResult result =
      bench::runPairs(frameworkUnit, bareUnit, {.pairs = 31, .operationsPerUnit = kRequests}, {bareSyncUnit});
  bool oneConnectionEach = checkConnections("the framework", g_framework) & checkConnections("bare libcurl", g_bare) &
                           checkConnections("bare synchronous libcurl", g_bareSync);
  std::printf(
      "connections: framework %zu sessions over %zu, bare %zu sessions over %zu, bare synchronous %zu over %zu\n",
      g_framework.sessions, g_framework.connections, g_bare.sessions, g_bare.connections, g_bareSync.sessions,
      g_bareSync.connections);
  // For information, with no bound: against a caller that sleeps in libcurl's own poll, most of the
  // figure is the extra wake-up of a caller waiting for an asynchronous client's outcome.
  if (!result.furtherRatios.empty()) {
    std::printf("roundtrip_sync: ratio %.3f against one easy handle performing on the caller's thread (no bound)\n",
                result.furtherRatios.front());
  }
  int rc = bench::reportRatio("roundtrip", result, kBound);
  gw.reset();
  curl_global_cleanup();
  return oneConnectionEach ? rc : 1;
}
