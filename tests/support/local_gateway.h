// A local gateway of the test's own: started on a loopback address of its own, with the framework
// pointed at it until the gateway is stopped again. Header-only: only the binaries that link the
// gateway library include it.
#ifndef TESTS_SUPPORT_LOCAL_GATEWAY_H_
#define TESTS_SUPPORT_LOCAL_GATEWAY_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "TalvexFramework/networking/environment/endpoints.h"
#include "gateway/gateway.h"

namespace talvex::testing {

// The started gateway, or null (and a test failure saying why) when it could not start.
inline std::unique_ptr<gateway::Gateway> startLocalGateway() {
  auto started = gateway::startOnLoopback();
  if (!started) {
    ADD_FAILURE() << "the local gateway did not start: " << started.error();
    return nullptr;
  }
  ServerHosts::setForTesting(ServerHosts{(*started)->bindAddress(), "gateway.invalid"});
  return std::move(*started);
}

// Stops the gateway and gives the framework its own settings back.
inline void stopLocalGateway(std::unique_ptr<gateway::Gateway>& gateway) {
  gateway.reset();
  ServerHosts::setForTesting(std::nullopt);
}

// Replaces the gateway's replies with the scenario document `text`.
inline void useScenario(gateway::Gateway& gateway, std::string_view text) {
  std::string error;
  auto scenario = gateway::Scenario::fromJsonText(text, &error);
  ASSERT_TRUE(scenario) << error;
  gateway.setScenario(std::move(*scenario));
}

}  // namespace talvex::testing

#endif  // TESTS_SUPPORT_LOCAL_GATEWAY_H_
