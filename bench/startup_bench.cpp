// startup: from the framework's entry call (an onboarding record of the local environment,
// presented from a host screen in a window) to the onboarding token request arriving at the
// in-process gateway, against one bare libcurl request to the same route over a new easy handle
// (the framework opens a new session for each entry), the two run pair by pair. Bound: 3 on the
// median of the pair ratios.
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "TalvexFramework/core/talvex.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "bench_gateway.h"
#include "bench_support.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/window.h"

namespace {

using namespace talvex;
namespace ui = platform::ui;
using platform::dispatch::RunLoop;

constexpr double kBound = 3.0;
constexpr const char* kTokenRoute = "/Auth/GenerateOnboardingSessionToken";

gateway::Gateway* g_gateway = nullptr;

bool tokenRequested() {
  for (const auto& request : g_gateway->requests()) {
    if (request.route == kTokenRoute) return true;
  }
  return false;
}

TalvexInitModel onboardingRecord() {
  return TalvexInitModel({.tenantId = "bench-tenant",
                          .tenantSecret = "bench-tenant-secret",
                          .localizationCode = LocalizationEnum::en,
                          .talvexMode = TalvexMode::onboarding,
                          .isEgyptionNationalId = true});
}

// One entry: the host's window and screen are made, and the framework dismissed again, outside the
// measured span.
bench::Measured frameworkUnit() {
  g_gateway->clearRequests();
  auto window = std::make_shared<ui::UIWindow>();
  auto host = std::make_shared<ui::UIViewController>();
  window->setRootViewController(host);
  window->makeKeyAndVisible();
  TalvexInitModel record = onboardingRecord();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);

  std::shared_ptr<ui::UIViewController> framework;
  bool arrived = false;
  const bench::Measured measured = bench::measure([&] {
    framework = Talvex::initViewController(std::move(record), host);
    host->present(framework, false);
    // Runs the main queue as a host's run loop does, and sees the arrival at once.
    while (!(arrived = tokenRequested()) && std::chrono::steady_clock::now() < deadline) {
      // While the main queue is idle, the gateway's thread gets the core between two looks.
      if (RunLoop::main().runUntilIdle() == 0) std::this_thread::yield();
    }
  });
  if (!arrived) throw std::runtime_error("the token request did not arrive");

  // Lets the session's start-up settle before the next entry replaces it.
  auto navigation = std::dynamic_pointer_cast<ui::UINavigationController>(framework);
  RunLoop::main().runUntil(
      [&] {
        auto top = navigation ? navigation->topViewController() : nullptr;
        return top && top->className() == "TutorialViewController";
      },
      std::chrono::seconds(5));
  host->dismiss(false);
  RunLoop::main().runUntilIdle();
  return measured;
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

bench::Measured bareUnit() {
  static const std::string url =
      "http://" + g_gateway->bindAddress() + ":" + std::to_string(g_gateway->plainPort()) + "/api/v1" + kTokenRoute;
  static const std::string body = R"({"tenantId":"bench-tenant","tenantSecret":"bench-tenant-secret"})";
  bool ok = false;
  const bench::Measured measured = bench::measure([&] {
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Accept-Language: en");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    long status = 0;
    ok = curl_easy_perform(curl) == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
         status == 200;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
  });
  if (!ok) throw std::runtime_error("a bare request failed");
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  bench::setUpEnvironment();
  bench::initialize(&argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  std::unique_ptr<gateway::Gateway> gw = bench::startBenchGateway("startup");
  if (!gw) return 2;
  g_gateway = gw.get();

  const bench::PairResult result = bench::runPairs(frameworkUnit, bareUnit, {.pairs = 51});
  int rc = bench::reportRatio("startup", result, kBound);
  RunLoop::main().resetForTesting();
  gw.reset();
  curl_global_cleanup();
  return rc;
}
