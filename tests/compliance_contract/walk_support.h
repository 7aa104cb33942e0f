// Walks of the example host through the compliance steps against an in-process gateway, in the
// local or the staging environment (the test's parameter): a scenario made of the gateway's
// scenario files and a step list, a script of user actions, then the JSON transcript and the
// requests the gateway saw.
#ifndef TESTS_COMPLIANCE_CONTRACT_WALK_SUPPORT_H_
#define TESTS_COMPLIANCE_CONTRACT_WALK_SUPPORT_H_

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/state/globales.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

namespace talvex::testing {

using nlohmann::json;

inline json step(int id, const char* name) {
  return json{
      {"registrationStepId", id}, {"registrationStepName", name}, {"organizationRegStepSettings", json::array()}};
}

// The scenario file gateway/scenarios/compliance/<name>.json as JSON.
inline json scenarioFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(TALVEX_HOST_SCRIPTS_DIR) / "../../../gateway/scenarios/compliance" /
                   (name + ".json"));
  json parsed = json::parse(in, nullptr, false);
  EXPECT_TRUE(parsed.is_object()) << name;
  return parsed;
}

class StepWalkTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = startLocalGateway();
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    stopLocalGateway(gateway_);
    Globales::shared().setTalvexInitModel(std::nullopt);
  }

  // Serves `steps` as the onboarding step list (unless the scenario gives one), with the routes
  // of `scenario` replaced.
  void serve(const json& steps, json scenario = json::object()) {
    if (!scenario["routes"].contains("/Configuration/GetStepsConfiguration")) {
      scenario["routes"]["/Configuration/GetStepsConfiguration"] = json{{"body", steps}};
    }
    useScenario(*gateway_, scenario.dump());
  }

  // Runs the host with the tutorial skipped through its button, then `actions`; returns its exit code.
  int walk(const json& actions, const char* transcript = "json") {
    json script = json::array({json{{"wait", "TutorialViewController"}}, json{{"tap", "skipButton"}}});
    for (const auto& action : actions) script.push_back(action);
    auto file = appHome() / "walk.json";
    std::ofstream(file) << script.dump();
    std::vector<std::string> flags{"--script", file.string(), "--transcript", transcript, "--timeout", "20"};
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = host::parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    transcript_.str("");
    return host::runHost(*options, transcript_, diagnostics_);
  }

  std::vector<std::string> lines() const { return host::transcriptLines(transcript_.str()); }
  // The transcript's events after the tutorial's: screens, popups, callbacks, the dismissal.
  std::vector<json> events() const {
    std::vector<json> out;
    for (const auto& line : lines()) {
      json event = json::parse(line, nullptr, false);
      if (event.is_discarded()) continue;
      if (event.value("screen", "") == "SplashViewController" ||
          event.value("screen", "") == "TutorialViewController" || event.value("name", "") == "didInitializeRequest") {
        continue;
      }
      out.push_back(std::move(event));
    }
    return out;
  }
  // The plain bodies of the requests to `route`, in order.
  std::vector<json> bodies(std::string_view route) const {
    std::vector<json> out;
    for (const auto& request : gateway_->requests()) {
      if (request.route == route) out.push_back(json::parse(request.body, nullptr, false));
    }
    return out;
  }
  std::size_t calls(std::string_view route) const {
    return std::ranges::count_if(gateway_->requests(), [&](const auto& request) { return request.route == route; });
  }

  static json screen(const char* name) { return json{{"event", "screen"}, {"screen", name}}; }
  static json popup(const char* type, const std::string& body, std::vector<std::string> buttons, bool close) {
    return json{{"event", "popup"}, {"type", type}, {"body", body}, {"buttons", buttons}, {"close", close}};
  }
  static json failed(const std::string& message) {
    return json{{"event", "callback"}, {"name", "talvexDidFail"}, {"errorMessage", message}, {"applicantId", nullptr}};
  }
  static json registered() { return popup("success", " Account successfully created", {"Continue"}, false); }
  static json succeeded() {
    return json{{"event", "callback"},
                {"name", "talvexDidSucceed"},
                {"applicantId", "gw-applicant-1"},
                {"documentNumber", nullptr}};
  }
  static json dismissed() { return json{{"event", "dismissed"}}; }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

}  // namespace talvex::testing

#endif  // TESTS_COMPLIANCE_CONTRACT_WALK_SUPPORT_H_
