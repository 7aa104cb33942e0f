// The example host walks the shipped forget scripts against an in-process gateway, in the local
// and the staging environment: the password, device and location roads, back to the steps list and
// out through its exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/localization/localized.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/device/location_manager.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"

namespace talvex::host {
namespace {

// Each test runs the host once in forget mode against the gateway made in SetUp, once for each
// environment parameter; run fills transcript_ and diagnostics_, which screens() then reads, while
// sent() reads the gateway's recorded requests.
class ForgetHostTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Every test starts from a reset main run loop and its own gateway; the ASSERT ends SetUp, and
  // with it the test, when the gateway cannot be started.
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
    // The host's --location is the process's location service.
    platform::device::LocationService::resetForTesting();
  }

  // The flags are the forget mode, the named script from the shipped scripts directory, a JSON
  // transcript and a 20 time-out, then the extra flags, then --environment staging for that
  // parameter. The check is an EXPECT rather than an ASSERT because gtest's fatal assertions need
  // a function returning void.
  int run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> flags = {
        "--mode",       "forget", "--script",  std::string(TALVEX_HOST_SCRIPTS_DIR) + "/" + script,
        "--transcript", "json",   "--timeout", "20"};
    flags.insert(flags.end(), extra.begin(), extra.end());
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    return runHost(*options, transcript_, diagnostics_);
  }

  // Parses each transcript line as JSON and keeps the screen names in the order shown, repeats
  // included, so a road that returns to the steps list ends with ForgetFeatureStepsViewController
  // a second time.
  std::vector<std::string> screens() const {
    std::vector<std::string> seen;
    for (const auto& line : transcriptLines(transcript_.str())) {
      auto event = nlohmann::json::parse(line);
      if (event["event"] == "screen") seen.push_back(event["screen"].get<std::string>());
    }
    return seen;
  }
  // True when at least one recorded request had exactly this route; neither how many there were
  // nor their bodies are checked.
  bool sent(const std::string& route) const {
    auto requests = gateway_->requests();
    return std::ranges::any_of(requests, [&](const auto& request) { return request.route == route; });
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

TEST_P(ForgetHostTest, ThePasswordScriptSetsANewPasswordAndLeavesFromTheList) {
  // The forget mode reports nothing on success: leaving the list is the applicant's close.
  EXPECT_EQ(run("forget_password.json"), kExitFailure) << diagnostics_.str();
  EXPECT_EQ(screens(), (std::vector<std::string>{"SplashViewController", "ForgetFeatureStepsViewController",
                                                 "NationalIdForgetAuthenticationViewController",
                                                 "EmailForgetAuthenticationViewController",
                                                 "ForgetPasswordViewController", "ForgetFeatureStepsViewController"}))
      << transcript_.str();
  EXPECT_TRUE(sent("/forget/ForgetPasswordInfo/Update"));
  // The last two lines are the failure report and the dismissal; ASSERT_GE keeps seen.size() - 2
  // from underflowing on a short transcript.
  auto seen = transcriptLines(transcript_.str());
  ASSERT_GE(seen.size(), 2u);
  auto report = nlohmann::json::parse(seen[seen.size() - 2]);
  EXPECT_EQ(report["name"], "talvexDidFail");
  EXPECT_EQ(report["errorMessage"], localized("closedByApplicant"));
  EXPECT_EQ(seen.back(), R"({"event":"dismissed"})");
}

TEST_P(ForgetHostTest, TheDeviceScriptRegistersTheDeviceAndLeavesFromTheList) {
  EXPECT_EQ(run("forget_device.json"), kExitFailure) << diagnostics_.str();
  EXPECT_EQ(screens(), (std::vector<std::string>{"SplashViewController", "ForgetFeatureStepsViewController",
                                                 "NationalIdForgetAuthenticationViewController",
                                                 "PasswordForgetAuthenticationViewController",
                                                 "ForgetDeviceUDIDViewController", "ForgetFeatureStepsViewController"}))
      << transcript_.str();
  EXPECT_TRUE(sent("/forget/ForgetDeviceInfo/Update"));
}

TEST_P(ForgetHostTest, TheLocationScriptSendsTheDevicesPositionAndLeavesFromTheList) {
  EXPECT_EQ(run("forget_location.json", {"--location", "29.9792,31.1342"}), kExitFailure) << diagnostics_.str();
  EXPECT_EQ(screens(), (std::vector<std::string>{
                           "SplashViewController", "ForgetFeatureStepsViewController",
                           "NationalIdForgetAuthenticationViewController", "PasswordForgetAuthenticationViewController",
                           "ForgetDeviceLocationViewController", "ForgetFeatureStepsViewController"}))
      << transcript_.str();
  // Collects the body of each location update as JSON; inside this test the local vector hides the
  // member function sent.
  std::vector<nlohmann::json> sent;
  for (const auto& request : gateway_->requests()) {
    if (request.route == "/forget/ForgetLocationInfo/Update") sent.push_back(nlohmann::json::parse(request.body));
  }
  ASSERT_EQ(sent.size(), 1u);
  // The coordinates reach the gateway as strings with the flag's own digits, "29.9792" and
  // "31.1342", not as numbers.
  EXPECT_EQ(sent[0], (nlohmann::json{{"latitude", "29.9792"}, {"longitude", "31.1342"}}));
}

// Runs every test twice: "local" adds no flag, and "staging" adds --environment staging in run.
INSTANTIATE_TEST_SUITE_P(Environments, ForgetHostTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
