// The example host in process against an in-process gateway: the default onboarding walk in the
// local and the staging environment, and the failure report when the gateway refuses the token.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"
#include "e2e/transcript_lines.h"

namespace talvex::host {
namespace {

class HostRunTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
  }

  int run(std::vector<std::string> flags) {
    flags.insert(flags.end(), {"--transcript", "json", "--timeout", "20"});
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    return runHost(*options, transcript_, diagnostics_);
  }

  std::vector<std::string> lines() const { return transcriptLines(transcript_.str()); }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

TEST_P(HostRunTest, TheDefaultWalkReachesTheSuccessReportThroughTheRegistrationPopup) {
  EXPECT_EQ(run({"--script", TALVEX_HOST_SCRIPTS_DIR "/onboarding.json"}), kExitSuccess) << diagnostics_.str();
  auto seen = lines();
  ASSERT_EQ(seen.size(), 14u) << transcript_.str();
  EXPECT_EQ(seen[0], R"({"event":"screen","screen":"SplashViewController"})");
  EXPECT_EQ(seen[1], R"({"event":"screen","screen":"TutorialViewController"})");
  EXPECT_EQ(seen[2].rfind(R"({"event":"callback","name":"didInitializeRequest","requestId":"gw-request-)", 0), 0u)
      << seen[2];
  // The phone and e-mail steps: entry, confirmation, code, verified list.
  EXPECT_EQ(seen[3], R"({"event":"screen","screen":"AddMobileNumberViewController"})");
  EXPECT_EQ(
      seen[4],
      R"({"event":"popup","type":"warning","body":"Are you sure you want to send the OTP to this number?\n 01098765432","buttons":["Confirm","Cancel"],"close":true})");
  EXPECT_EQ(seen[5], R"({"event":"screen","screen":"MobileOtpVerificationViewController"})");
  EXPECT_EQ(seen[6], R"({"event":"screen","screen":"ManageMobileNumbersViewController"})");
  EXPECT_EQ(seen[7], R"({"event":"screen","screen":"AddEmailViewController"})");
  EXPECT_EQ(seen[9], R"({"event":"screen","screen":"EmailOtpVerificationViewController"})");
  EXPECT_EQ(seen[10], R"({"event":"screen","screen":"ManageEmailsViewController"})");
  EXPECT_EQ(
      seen[11],
      R"({"event":"popup","type":"success","body":" Account successfully created","buttons":["Continue"],"close":false})");
  EXPECT_EQ(seen[12],
            R"({"event":"callback","name":"talvexDidSucceed","applicantId":"gw-applicant-1","documentNumber":null})");
  EXPECT_EQ(seen[13], R"({"event":"dismissed"})");
  EXPECT_TRUE(std::ranges::any_of(gateway_->requests(),
                                  [](const auto& request) { return request.route == "/Applicant/GetApplicantId"; }));
}

TEST_P(HostRunTest, ARefusedTokenEndsInTheFailureReportThroughTheExitButton) {
  talvex::testing::useScenario(*gateway_,
                               R"({"routes":{"/Auth/GenerateOnboardingSessionToken":{"status":401,"body":{}}}})");
  auto script = testing::appHome() / "exit.json";
  std::ofstream(script) << R"([{"wait": "CustomPopupVC"}, {"popup": "Exit"}])";
  EXPECT_EQ(run({"--script", script.string()}), kExitFailure) << diagnostics_.str();
  EXPECT_EQ(
      lines(),
      (std::vector<std::string>{
          R"({"event":"screen","screen":"SplashViewController"})",
          R"({"event":"popup","type":"error","body":" Please recreate the account.\n Sorry, your session has expired","buttons":["Exit"],"close":false})",
          R"({"event":"callback","name":"talvexDidFail","errorMessage":"authErrorMessage","applicantId":null})",
          R"({"event":"dismissed"})",
      }))
      << transcript_.str();
}

INSTANTIATE_TEST_SUITE_P(Environments, HostRunTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
