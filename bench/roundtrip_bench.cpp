// roundtrip: 200 sequential small requests through an API manager of the local environment to the
// in-process gateway, against a bare libcurl easy handle that reuses its connection to the same
// gateway, the two run pair by pair. Bound: 1.5 on the median of the pair ratios. Every session (a
// manager's, or the bare handle's) must reach the gateway over exactly one connection.
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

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

// One new easy handle, and the same requests over it.
bench::Measured bareUnit() {
  static const std::string url =
      "http://" + g_gateway->bindAddress() + ":" + std::to_string(g_gateway->plainPort()) + "/api/v1/Auth/LogPayload";
  static const std::string body = std::string(R"({"payload":")") + kPayload + R"("})";
  const std::size_t connectionsBefore = g_gateway->connectionCount();
  bool failed = false;
  const bench::Measured measured = bench::measure([&] {
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Accept-Language: en");
    std::string reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    for (int i = 0; i < kRequests && !failed; ++i) {
      long status = 0;
      failed = curl_easy_perform(curl) != CURLE_OK ||
               curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200;
      reply.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
  });
  if (failed) throw std::runtime_error("a bare request failed");
  ++g_bare.sessions;
  g_bare.connections += g_gateway->connectionCount() - connectionsBefore;
  return measured;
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
      bench::runPairs(frameworkUnit, bareUnit, {.pairs = 31, .operationsPerUnit = kRequests});
  bool oneConnectionEach = checkConnections("the framework", g_framework) & checkConnections("bare libcurl", g_bare);
  std::printf("connections: framework %zu sessions over %zu, bare %zu sessions over %zu\n", g_framework.sessions,
              g_framework.connections, g_bare.sessions, g_bare.connections);
  int rc = bench::reportRatio("roundtrip", result, kBound);
  gw.reset();
  curl_global_cleanup();
  return oneConnectionEach ? rc : 1;
}
