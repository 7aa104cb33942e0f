// The passport road and the face step as an applicant walks them in the example host against the
// in-process gateway, with the sample captures of examples/host/captures: the passport chosen, or
// following the national ID when the step asks for both; the face matched and approved, or not
// matched and left with "exit".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TalvexLite/capture_source.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

namespace fs = std::filesystem;

// A personal-confirmation step with document setting `setting`, then the face step.
std::string stepsRoute(int setting) {
  // Returns a route entry without enclosing braces, so it can be joined by commas with other
  // entries inside useRoutes. The second step, SmileLiveness with no settings, is the face step.
  // For example, stepsRoute(5) asks for document setting 5.
  return R"("/Configuration/GetStepsConfiguration":{"body":[{"registrationStepId":1,
      "organizationRegStepSettings":[{"registrationStepSettingId":)" +
         std::to_string(setting) + R"(,"registrationStepSettingName":"documents"}]},
      {"registrationStepId":2,"registrationStepName":"SmileLiveness","organizationRegStepSettings":[]}]})";
}

// The face step of a walk, from its pre-scan to the result screen.
constexpr const char* kFaceCapture = R"({"wait": "FaceRecognitionPrescanViewController"}, {"tap": "startButton"},
    {"wait": "CaptureViewController"}, {"tap": "captureButton"}, {"wait": "FaceAnimationViewController"})";
// The passport from its pre-scan to its approval.
constexpr const char* kPassport = R"({"wait": "PassportPreScanViewController"}, {"tap": "startButton"},
    {"wait": "CaptureViewController"}, {"tap": "captureButton"},
    {"wait": "PassportDataViewConntroller"}, {"tap": "approveButton"})";

// Runs each walk under the "local" and the "staging" environment name, with a fresh main run loop
// and gateway per test.
class PassportFaceRoadTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override {
    // Clears any capture source left set and empties the run loop again, so nothing from this host
    // run carries into the next test.
    talvexlite::setCaptureSource(nullptr);
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
  }

  void useRoutes(const std::string& routes) {
    // Wraps comma-joined route entries into the scenario document the gateway takes.
    talvex::testing::useScenario(*gateway_, "{\"routes\":{" + routes + "}}");
  }
  int run(const std::string& scriptText) {
    auto script = talvex::testing::appHome() / "passport-face-road.json";
    std::ofstream(script) << scriptText;
    // The sample captures are found two folders above the bundle folder. When TALVEX_BUNDLE_DIR is
    // unset, they are found two folders above the working folder.
    const char* bundle = std::getenv("TALVEX_BUNDLE_DIR");
    const auto captures = fs::path(bundle ? bundle : ".") / ".." / ".." / "examples" / "host" / "captures";
    std::vector<std::string> flags{"--script",     script.string(), "--capture-dir", captures.string(),
                                   "--transcript", "json",          "--timeout",     "20"};
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    // A flag set that fails to parse yields -1, which no expected exit code matches.
    return options ? runHost(*options, transcript_, diagnostics_) : -1;
  }
  // Returns the routes that start with `prefix`, in the order received. A full route used as the
  // prefix matches itself and any longer route.
  std::vector<std::string> routes(std::string_view prefix) const {
    std::vector<std::string> seen;
    for (const auto& request : gateway_->requests()) {
      if (request.route.starts_with(prefix)) seen.push_back(request.route);
    }
    return seen;
  }
  // True when one transcript line equals `line` exactly, so key order and null values count.
  bool sawLine(std::string_view line) const {
    auto seen = transcriptLines(transcript_.str());
    return std::ranges::any_of(seen, [&](const std::string& shown) { return shown == line; });
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

// Setting 6 opens the choice screen, where the passport is picked. The face step follows, and the
// matched face is approved.
TEST_P(PassportFaceRoadTest, TheChosenPassportThenAMatchedFaceEndTheOnboarding) {
  useRoutes(stepsRoute(6));
  EXPECT_EQ(run(std::string(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
      {"wait": "NationalIdOrPassportViewController"}, {"tap": "passportBackgroundView"}, {"tap": "startButton"},)") +
                kPassport + "," + kFaceCapture + R"(, {"tap": "approveExitButton"},
      {"wait": "CustomPopupVC"}, {"popup": "Continue"}])"),
            kExitSuccess)
      << diagnostics_.str() << transcript_.str();
  // The choice is sent once, with false, since the national ID was not chosen.
  EXPECT_EQ(routes("/onboarding/Request/Select"),
            (std::vector<std::string>{"/onboarding/Request/SelectNationalIdStep/false"}));
  EXPECT_EQ(routes("/onboarding/Passport"),
            (std::vector<std::string>{"/onboarding/Passport/UploadPassportImage", "/onboarding/Passport/Approve"}));
  EXPECT_EQ(
      routes("/onboarding/BiometricTest"),
      (std::vector<std::string>{"/onboarding/BiometricTest/UploadSelfieImage", "/onboarding/BiometricTest/Approve"}));
  for (const auto& request : gateway_->requests()) {
    // The face upload carries the customer id that the passport upload left, and the sample's score.
    if (request.route == "/onboarding/BiometricTest/UploadSelfieImage") {
      EXPECT_NE(request.body.find("\"customerId\":\"gw-customer-1\""), std::string::npos) << request.body;
      EXPECT_NE(request.body.find("\"smileImageScore\""), std::string::npos) << request.body;
    }
  }
}

// Setting 7 leads straight to the national-ID pre-scan with no choice screen. After both sides are
// approved, the passport road runs, then the face step.
TEST_P(PassportFaceRoadTest, ThePassportFollowsTheNationalIdWhenTheStepAsksForBoth) {
  useRoutes(stepsRoute(7));
  EXPECT_EQ(run(std::string(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
      {"wait": "NationalIdPreScanViewController"}, {"tap": "startButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "FrontNationalIdDataViewController"}, {"tap": "approveButton"},
      {"wait": "FlipImageViewController"}, {"tap": "continueButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "BackNationalIdViewController"}, {"tap": "approveButton"},)") +
                kPassport + "," + kFaceCapture + R"(, {"tap": "approveExitButton"},
      {"wait": "CustomPopupVC"}, {"popup": "Continue"}])"),
            kExitSuccess)
      << diagnostics_.str() << transcript_.str();
  // The national ID is finished exactly once before the passport begins.
  EXPECT_EQ(routes("/onboarding/NationalId/ApproveBackImage").size(), 1u);
  EXPECT_EQ(routes("/onboarding/Passport"),
            (std::vector<std::string>{"/onboarding/Passport/UploadPassportImage", "/onboarding/Passport/Approve"}));
  // The passport upload carries the customer id of the national ID.
  for (const auto& request : gateway_->requests()) {
    if (request.route == "/onboarding/Passport/UploadPassportImage") {
      EXPECT_NE(request.body.find("\"customerId\""), std::string::npos) << request.body;
    }
  }
}

TEST_P(PassportFaceRoadTest, AFaceThatDoesNotMatchAndExitReportsTheMessageFirst) {
  // Reads the face-no-match scenario so its replies can be combined with this file's steps
  // configuration.
  std::ifstream file(fs::path(std::getenv("TALVEX_BUNDLE_DIR")) / ".." / ".." / "gateway" / "scenarios" /
                     "documents_face" / "face_no_match.json");
  std::stringstream text;
  text << file.rdbuf();
  const std::string document = text.str();
  // Locates the routes object. `inner` is its opening brace. `close` is the last brace but one,
  // which is the routes' closing brace when the document ends with that brace followed by the
  // outer one.
  const auto open = document.find("\"routes\"");
  ASSERT_NE(open, std::string::npos);
  const auto inner = document.find('{', open);
  const auto close = document.rfind('}', document.rfind('}') - 1);
  // The substring holds only the routes' entries, without their braces, so it joins after the
  // steps entry with a comma. For example, with inner at 10 and close at 50, it takes the 39
  // characters from 11 to 49.
  useRoutes(stepsRoute(5) + "," + document.substr(inner + 1, close - inner - 1));
  // Setting 5 opens the passport pre-scan directly. The unmatched face's result screen is left
  // with approveExitButton.
  EXPECT_EQ(run(std::string(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},)") + kPassport + "," +
                kFaceCapture + R"(, {"tap": "approveExitButton"}])"),
            kExitFailure)
      << diagnostics_.str() << transcript_.str();
  // The failure callback carries the scenario's message and a null applicant id.
  EXPECT_TRUE(sawLine(
      R"({"event":"callback","name":"talvexDidFail","errorMessage":"The face does not match the document photo","applicantId":null})"))
      << transcript_.str();
  // An unmatched face sends no face approval.
  EXPECT_TRUE(routes("/onboarding/BiometricTest/Approve").empty());
}

// Each walk runs once per environment name.
INSTANTIATE_TEST_SUITE_P(Environments, PassportFaceRoadTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
