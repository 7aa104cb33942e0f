// The example host in process against an in-process gateway: the default onboarding walk (national
// ID) and the passport walk in the local and the staging environment, with the sample captures of
// examples/host/captures, and the failure report when the gateway refuses the token.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexLite/capture_source.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

// Each test runs once per value of the parameter. Both "local" and "staging" talk to the same
// in-process gateway, which SetUp starts afresh for every test.
class HostRunTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Clears the main run loop before the gateway starts, so work queued by an earlier test cannot
    // run inside this one.
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = talvex::testing::startLocalGateway();
    // A failed start ends the test here, so no test body runs with a null gateway_.
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override {
    // Drops the capture source that the host installed from --capture-dir, so the next run cannot
    // see this run's captures.
    talvexlite::setCaptureSource(nullptr);
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
  }

  // Appends the flags every walk shares after the test's own: the sample captures, the JSON
  // transcript and a 20-second time-out. The "staging" parameter adds its environment last, giving
  // e.g. --script onboarding.json --capture-dir … --transcript json --timeout 20 --environment
  // staging. Returns runHost's exit code, and the transcript and diagnostics collect in the
  // fixture's streams.
  int run(std::vector<std::string> flags) {
    flags.insert(flags.end(),
                 {"--capture-dir", TALVEX_HOST_SCRIPTS_DIR "/../captures", "--transcript", "json", "--timeout", "20"});
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    // On a parse failure, the parser's own message is printed with the failed expectation.
    EXPECT_TRUE(options) << options.error();
    return runHost(*options, transcript_, diagnostics_);
  }

  // The transcript split into lines by transcriptLines; every comparison below is line against
  // line.
  std::vector<std::string> lines() const { return transcriptLines(transcript_.str()); }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

// The transcript of a walk from the tutorial on: the document road, then every later step of the
// default scenario in the gateway's order, then the registration's end (the request id of the
// initialize report left out).
std::vector<std::string> walkTranscript(const std::vector<std::string>& documentRoad, const char* documentNumber) {
  // These are the opening screens of both walks. The transcript has the didInitializeRequest
  // callback between the tutorial and the document choice, and each test erases it first because
  // its request id varies.
  std::vector<std::string> expected = {
      R"({"event":"screen","screen":"SplashViewController"})",
      R"({"event":"screen","screen":"TutorialViewController"})",
      R"({"event":"screen","screen":"NationalIdOrPassportViewController"})",
  };
  // The document road goes right after the choice screen, before the face step.
  expected.insert(expected.end(), documentRoad.begin(), documentRoad.end());
  // Comparison is exact string equality, so the popup bodies keep their leading spaces and their
  // escaped newlines as the framework writes them. documentNumber is spliced into the success
  // callback, e.g. "29001010100000" for the national ID.
  const std::vector<std::string> faceAndLater = {
      R"({"event":"screen","screen":"FaceRecognitionPrescanViewController"})",
      R"({"event":"screen","screen":"CaptureViewController"})",
      R"({"event":"screen","screen":"FaceRecognitionPrescanViewController"})",
      R"({"event":"screen","screen":"FaceAnimationViewController"})",
      R"({"event":"screen","screen":"AddMobileNumberViewController"})",
      R"({"event":"popup","type":"warning","body":"Are you sure you want to send the OTP to this number?\n 01098765432","buttons":["Confirm","Cancel"],"close":true})",
      R"({"event":"screen","screen":"MobileOtpVerificationViewController"})",
      R"({"event":"screen","screen":"ManageMobileNumbersViewController"})",
      R"({"event":"screen","screen":"AddEmailViewController"})",
      R"({"event":"popup","type":"warning","body":" Are you sure you want to send the OTP to this email?\n applicant@example.com","buttons":["Confirm","Cancel"],"close":true})",
      R"({"event":"screen","screen":"EmailOtpVerificationViewController"})",
      R"({"event":"screen","screen":"ManageEmailsViewController"})",
      R"({"event":"screen","screen":"PasswordViewController"})",
      R"({"event":"screen","screen":"SecurityQuestionsViewController"})",
      R"({"event":"screen","screen":"DeviceLocationViewController"})",
      R"({"event":"screen","screen":"TermsAndConditionsViewController"})",
      R"({"event":"screen","screen":"AMLCheckViewController"})",
      R"({"event":"screen","screen":"NTRACheckViewController"})",
      R"({"event":"screen","screen":"CSOCheckViewController"})",
      R"({"event":"screen","screen":"ElectronicSignatureSelectionViewController"})",
      R"({"event":"popup","type":"warning","body":"You would be required to sign documents later on","buttons":["Confirm","Cancel"],"close":true})",
      R"({"event":"popup","type":"success","body":" Account successfully created","buttons":["Continue"],"close":false})",
      std::string(
          R"({"event":"callback","name":"talvexDidSucceed","applicantId":"gw-applicant-1","documentNumber":")") +
          documentNumber + R"("})",
      R"({"event":"dismissed"})",
  };
  expected.insert(expected.end(), faceAndLater.begin(), faceAndLater.end());
  return expected;
}

// The routes of the recorded requests that start with `prefix`, in order.
std::vector<std::string> routesFrom(const gateway::Gateway& gateway, std::string_view prefix) {
  // Keeps the gateway's recording order and filters by prefix only. The prefix
  // "/onboarding/Request/SelectNationalIdStep" therefore also picks up its "/true" or "/false"
  // suffix.
  std::vector<std::string> seen;
  for (const auto& request : gateway.requests()) {
    if (request.route.starts_with(prefix)) seen.push_back(request.route);
  }
  return seen;
}

TEST_P(HostRunTest, TheDefaultWalkReachesTheSuccessReportThroughTheRegistrationPopup) {
  // On a wrong exit code the diagnostics stream is printed, because it holds the host's account of
  // which step failed.
  EXPECT_EQ(run({"--script", TALVEX_HOST_SCRIPTS_DIR "/onboarding.json"}), kExitSuccess) << diagnostics_.str();
  auto seen = lines();
  // Guards the indexing of seen[2] below, and prints the whole transcript when the walk ended
  // early.
  ASSERT_GT(seen.size(), 2u) << transcript_.str();
  EXPECT_EQ(seen[2].rfind(R"({"event":"callback","name":"didInitializeRequest","requestId":"gw-request-)", 0), 0u)
      << seen[2];
  // Drops the initialize report so the rest lines up with walkTranscript.
  seen.erase(seen.begin() + 2);
  // The national ID: its front captured, reviewed and approved, the card turned, the back likewise;
  // each capture screen closes back onto the screen that opened it.
  EXPECT_EQ(seen, walkTranscript(
                      {
                          R"({"event":"screen","screen":"NationalIdPreScanViewController"})",
                          R"({"event":"screen","screen":"CaptureViewController"})",
                          R"({"event":"screen","screen":"NationalIdPreScanViewController"})",
                          R"({"event":"screen","screen":"FrontNationalIdDataViewController"})",
                          R"({"event":"screen","screen":"FlipImageViewController"})",
                          R"({"event":"screen","screen":"FrontNationalIdDataViewController"})",
                          R"({"event":"screen","screen":"CaptureViewController"})",
                          R"({"event":"screen","screen":"BackNationalIdViewController"})",
                      },
                      "29001010100000"))
      << transcript_.str();
  // The path suffix carries the document choice: "true" for the national ID here, "false" in the
  // passport walk.
  EXPECT_EQ(routesFrom(*gateway_, "/onboarding/Request/SelectNationalIdStep"),
            (std::vector<std::string>{"/onboarding/Request/SelectNationalIdStep/true"}));
  // Order matters: front upload and approval come before the back's.
  EXPECT_EQ(
      routesFrom(*gateway_, "/onboarding/NationalId"),
      (std::vector<std::string>{"/onboarding/NationalId/UploadFrontImage", "/onboarding/NationalId/ApproveFrontImage",
                                "/onboarding/NationalId/UploadBackImage", "/onboarding/NationalId/ApproveBackImage"}));
  EXPECT_EQ(
      routesFrom(*gateway_, "/onboarding/BiometricTest"),
      (std::vector<std::string>{"/onboarding/BiometricTest/UploadSelfieImage", "/onboarding/BiometricTest/Approve"}));
  // The applicant-id lookup is only required to happen, so its place among the requests is not
  // checked.
  EXPECT_TRUE(std::ranges::any_of(gateway_->requests(),
                                  [](const auto& request) { return request.route == "/Applicant/GetApplicantId"; }));
}

TEST_P(HostRunTest, ThePassportWalkReachesTheSuccessReportThroughTheFaceStep) {
  EXPECT_EQ(run({"--script", TALVEX_HOST_SCRIPTS_DIR "/passport.json"}), kExitSuccess) << diagnostics_.str();
  auto seen = lines();
  ASSERT_GT(seen.size(), 2u) << transcript_.str();
  // The initialize report's content is checked only in the default walk; here it is just removed.
  seen.erase(seen.begin() + 2);
  EXPECT_EQ(seen, walkTranscript(
                      {
                          R"({"event":"screen","screen":"PassportPreScanViewController"})",
                          R"({"event":"screen","screen":"CaptureViewController"})",
                          R"({"event":"screen","screen":"PassportPreScanViewController"})",
                          R"({"event":"screen","screen":"PassportDataViewConntroller"})",
                      },
                      "A12345678"))
      << transcript_.str();
  EXPECT_EQ(routesFrom(*gateway_, "/onboarding/Request/SelectNationalIdStep"),
            (std::vector<std::string>{"/onboarding/Request/SelectNationalIdStep/false"}));
  // Choosing the passport must leave every national-ID route untouched.
  EXPECT_TRUE(routesFrom(*gateway_, "/onboarding/NationalId").empty());
  EXPECT_EQ(routesFrom(*gateway_, "/onboarding/Passport"),
            (std::vector<std::string>{"/onboarding/Passport/UploadPassportImage", "/onboarding/Passport/Approve"}));
  EXPECT_EQ(
      routesFrom(*gateway_, "/onboarding/BiometricTest"),
      (std::vector<std::string>{"/onboarding/BiometricTest/UploadSelfieImage", "/onboarding/BiometricTest/Approve"}));
}

TEST_P(HostRunTest, ARefusedTokenEndsInTheFailureReportThroughTheExitButton) {
  // Answers the token route with 401 and an empty body, while every other route keeps the
  // gateway's default scenario.
  talvex::testing::useScenario(*gateway_,
                               R"({"routes":{"/Auth/GenerateOnboardingSessionToken":{"status":401,"body":{}}}})");
  // Waits for the error popup and taps its only button, "Exit".
  auto script = testing::appHome() / "exit.json";
  std::ofstream(script) << R"([{"wait": "CustomPopupVC"}, {"popup": "Exit"}])";
  EXPECT_EQ(run({"--script", script.string()}), kExitFailure) << diagnostics_.str();
  // The walk stops at the splash screen: no tutorial, no initialize report, and the failure
  // callback carries a null applicant id.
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

// Runs every TEST_P of the fixture twice, once with "local" and once with "staging".
INSTANTIATE_TEST_SUITE_P(Environments, HostRunTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
