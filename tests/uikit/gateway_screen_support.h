// Screen tests that run the framework against a local gateway of their own, presented from a host
// screen: the gateway starts before the test and stops after the framework has closed. Only the
// binaries that link the gateway library include this.
#ifndef TESTS_UIKIT_GATEWAY_SCREEN_SUPPORT_H_
#define TESTS_UIKIT_GATEWAY_SCREEN_SUPPORT_H_

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TalvexFramework/core/registry/di_container.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {

class GatewayScreenTest : public BaseScreenTest {
 protected:
  GatewayScreenTest() {
    gateway_ = startLocalGateway();
    presenter_ = screen("host");
    show(presenter_);
  }
  ~GatewayScreenTest() override {
    closeFramework();
    pump();
    platform::dispatch::RunLoop::main().resetForTesting();
    DIContainer::shared().removeAll();
    stopLocalGateway(gateway_);
  }

  void useScenario(std::string_view text) { testing::useScenario(*gateway_, text); }

  // Pumps until `condition` holds, letting animations and the splash screen's delays pass on the
  // manual clock.
  bool waitFor(const std::function<bool()>& condition) {
    return platform::dispatch::RunLoop::main().runUntil(
        [&] {
          clock_->advance(platform::dispatch::timeInterval(1));
          return condition();
        },
        std::chrono::seconds(20));
  }

  // The routes the gateway was asked for, in order, and how often it was asked for `route`.
  std::vector<std::string> routes() const {
    std::vector<std::string> seen;
    for (const auto& request : gateway_->requests()) seen.push_back(request.route);
    return seen;
  }
  std::size_t calls(std::string_view route) const {
    std::size_t count = 0;
    for (const auto& request : gateway_->requests()) count += request.route == route;
    return count;
  }

  std::unique_ptr<gateway::Gateway> gateway_;
};

}  // namespace talvex::testing

#endif  // TESTS_UIKIT_GATEWAY_SCREEN_SUPPORT_H_
