// The national-ID road as an applicant walks it in the example host against the in-process
// gateway: the document choice, the front capture and upload, the front review, the card flip, the
// back capture and review, and the step engine's end of onboarding; and the "10103" exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TalvexLite/capture_source.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "gateway/recorded_request.h"
#include "platform/dispatch/run_loop.h"
#include "platform/graphics/image.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

namespace fs = std::filesystem;

// A steps configuration with one personal-confirmation step whose document setting is 6, named "NI
// or passport". The walks below show it opening the national-ID-or-passport choice screen. Routes
// it does not name get the gateway's default replies.
constexpr const char* kChoiceStep = R"({"routes":{"/Configuration/GetStepsConfiguration":{"body":[
  {"registrationStepId":1,"registrationStepName":"Personal Confirmation",
   "organizationRegStepSettings":[{"registrationStepSettingId":6,"registrationStepSettingName":"NI or passport"}]}]}}})";

// A 32 by 20 picture built from 2560 bytes, four per pixel, with every byte set to `shade`. Two
// different shades give two pictures that differ in every byte.
std::shared_ptr<const platform::graphics::UIImage> samplePicture(std::uint8_t shade) {
  return platform::graphics::UIImage::make(32, 20, std::vector<std::uint8_t>(32 * 20 * 4, shade));
}

// Writes the sample picture as PNG bytes to `path`, inside the folder the host receives as
// --capture-dir.
void writePicture(const fs::path& path, std::uint8_t shade) {
  auto png = samplePicture(shade)->pngData();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
}

// The digest the gateway records for an upload of the sample picture of that shade: the framework
// sends the picture as a JPEG of quality 0.3.
std::string uploadDigest(std::uint8_t shade) {
  auto jpeg = samplePicture(shade)->jpegData(0.3);
  return gateway::digestOf(std::string_view(reinterpret_cast<const char*>(jpeg->data()), jpeg->size()));
}

// The two sides only need different shades. That way the front and back uploads record different
// digests, which the rescan test checks before relying on it.
constexpr std::uint8_t kFrontShade = 80;
constexpr std::uint8_t kBackShade = 160;

// The parameter is the environment name, so every test runs once as "local" and once as "staging".
class NationalIdRoadTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Each test starts with an emptied main run loop, and TearDown empties it again. This keeps
    // work queued by one host run out of the next test.
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
    // Both sides are written fresh into the app home's captures folder before every test.
    captures_ = talvex::testing::appHome() / "captures";
    fs::create_directories(captures_);
    writePicture(captures_ / "front.png", kFrontShade);
    writePicture(captures_ / "back.png", kBackShade);
  }
  void TearDown() override {
    // Clears any capture source still set, so the next test starts without one.
    talvexlite::setCaptureSource(nullptr);
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
  }

  // Writes `scriptText` as the road script and runs the host in-process with a JSON transcript and
  // the fixture's time-out. It returns the host's exit code. The transcript and diagnostics
  // collect in the fixture's streams for failure messages.
  int run(const std::string& scriptText) {
    auto script = talvex::testing::appHome() / "road.json";
    std::ofstream(script) << scriptText;
    std::vector<std::string> flags{"--script",     script.string(), "--capture-dir", captures_.string(),
                                   "--transcript", "json",          "--timeout",     timeout_};
    // The staging instance adds only the environment flag. Scripts, gateway scenarios and
    // expectations are the same for both environments.
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    return runHost(*options, transcript_, diagnostics_);
  }
  // The recorded picture digest of every upload to `route`, in order.
  std::vector<std::string> uploadDigests(std::string_view route) const {
    // An upload recorded without a picture digest counts as "none". It still appears in the list,
    // so it fails an equality check instead of vanishing.
    std::vector<std::string> seen;
    for (const auto& request : gateway_->requests()) {
      if (request.route == route) seen.push_back(request.imageDigest.value_or("none"));
    }
    return seen;
  }
  // Returns the routes of national-ID and document-selection requests, in the order the gateway
  // received them. Other traffic, such as configuration, is left out, so the expected lists hold
  // only this road's calls.
  std::vector<std::string> routes() const {
    std::vector<std::string> seen;
    for (const auto& request : gateway_->requests()) {
      if (request.route.starts_with("/onboarding/NationalId") ||
          request.route.starts_with("/onboarding/Request/Select"))
        seen.push_back(request.route);
    }
    return seen;
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  // Walks that stop before the end of onboarding expect kExitTimedOut. They lower this to "4" to
  // keep the run short, while full walks keep 20.
  std::string timeout_ = "20";
  fs::path captures_;
  std::ostringstream transcript_, diagnostics_;
};

// With the choice step, the national ID is picked on the choice screen. The walk then goes through
// both sides and ends on the success popup's Continue.
TEST_P(NationalIdRoadTest, FromTheChoiceToTheEndOfOnboarding) {
  talvex::testing::useScenario(*gateway_, kChoiceStep);
  EXPECT_EQ(run(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
      {"wait": "NationalIdOrPassportViewController"}, {"tap": "nationalIdBackgroundView"}, {"tap": "startButton"},
      {"wait": "NationalIdPreScanViewController"}, {"tap": "startButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "FrontNationalIdDataViewController"}, {"tap": "approveButton"},
      {"wait": "FlipImageViewController"}, {"tap": "continueButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "BackNationalIdViewController"}, {"tap": "approveButton"},
      {"wait": "CustomPopupVC"}, {"popup": "Continue"}])"),
            kExitSuccess)
      << diagnostics_.str() << transcript_.str();
  // Expects exactly one selection, sent with true for the national ID, then each side's upload
  // followed by its approval, in that order.
  EXPECT_EQ(routes(), (std::vector<std::string>{
                          "/onboarding/Request/SelectNationalIdStep/true", "/onboarding/NationalId/UploadFrontImage",
                          "/onboarding/NationalId/ApproveFrontImage", "/onboarding/NationalId/UploadBackImage",
                          "/onboarding/NationalId/ApproveBackImage"}));
  // The front approval carries the name read from the card.
  for (const auto& request : gateway_->requests()) {
    if (request.route == "/onboarding/NationalId/ApproveFrontImage") {
      EXPECT_NE(request.body.find("\"familyNameEn\":\"Nabil\""), std::string::npos) << request.body;
    }
    // The back upload carries cust-1001, the customer id that the gateway's default card read
    // supplies.
    if (request.route == "/onboarding/NationalId/UploadBackImage") {
      EXPECT_NE(request.body.find("\"customerId\":\"cust-1001\""), std::string::npos);
    }
  }
}

// Setting 4 goes straight to the national-ID pre-scan. The front upload is refused with error code
// 10103 and an applicant number inside its message.
TEST_P(NationalIdRoadTest, AnAlreadyRegisteredCardExitsWithTheApplicantId) {
  talvex::testing::useScenario(*gateway_,
                               R"({"routes":{"/Configuration/GetStepsConfiguration":{"body":[{"registrationStepId":1,
          "organizationRegStepSettings":[{"registrationStepSettingId":4,"registrationStepSettingName":"NI"}]}]},
        "/onboarding/NationalId/UploadFrontImage":{"body":{"isSuccess":false,"errorCode":"10103",
          "message":"Applicant 98765, already registered"}}}})");
  // After the refusal the host is back on the pre-scan, and its exit button ends the session with
  // kExitFailure.
  EXPECT_EQ(run(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
                    {"wait": "NationalIdPreScanViewController"}, {"tap": "startButton"},
                    {"wait": "CaptureViewController"}, {"tap": "captureButton"},
                    {"wait": "NationalIdPreScanViewController"}, {"tap": "exitButton"}])"),
            kExitFailure)
      << diagnostics_.str() << transcript_.str();
  // Each transcript line is compared whole. The failure callback must carry the message "National
  // Id Already Exist" with the number from the gateway's message, and that number as applicantId.
  auto seen = transcriptLines(transcript_.str());
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::ranges::any_of(seen, [](const std::string& line) {
    return line ==
           R"({"event":"callback","name":"talvexDidFail","errorMessage":"National Id Already Exist 98765","applicantId":"98765"})";
  })) << transcript_.str();
}

// Only the national ID: the engine opens the front pre-scan.
constexpr const char* kNationalIdStep = R"("/Configuration/GetStepsConfiguration":{"body":[{"registrationStepId":1,
    "organizationRegStepSettings":[{"registrationStepSettingId":4,"registrationStepSettingName":"NI"}]}]})";

// A card read as the default walk's gateway reads it.
constexpr const char* kCardRead = R"({"body":{"isSuccess":true,"customerData":{"customerId":"cust-1001",
    "fullName":"سامي عادل نبيل","fullNameEn":"Sami Adel Nabil","address":"12 Example Street","state":"Cairo",
    "birthdate":"1990-01-01T00:00:00","idNumber":"29001010100000","documentNumber":"AB0000001",
    "profession":"Engineer","maritalStatus":"Single","religion":"None","gender":"M",
    "expirationDate":"2030-01-01T00:00:00"}}})";

TEST_P(NationalIdRoadTest, EachCaptureUploadsThePictureOfItsSideAndTheOverlaysRescanIsTapped) {
  // The front review's rescan is refused once: its scan-error overlay lies over the review's own
  // rescan button, and the host taps the overlay's.
  talvex::testing::useScenario(*gateway_, std::string(R"({"routes":{)") + kNationalIdStep +
                                              R"(,"/onboarding/NationalId/UploadFrontImage":{"replies":[)" + kCardRead +
                                              R"(,{"body":{"isSuccess":false,"message":"Unreadable"}},)" + kCardRead +
                                              "]}}}");
  // Front side: capture, rescan, capture into the refusal, rescan on the overlay, then capture and
  // approve. Back side: capture, rescan, then capture and approve.
  EXPECT_EQ(run(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
      {"wait": "NationalIdPreScanViewController"}, {"tap": "startButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "FrontNationalIdDataViewController"}, {"tap": "rescanButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "FrontNationalIdDataViewController"}, {"tap": "rescanButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "FrontNationalIdDataViewController"}, {"tap": "approveButton"},
      {"wait": "FlipImageViewController"}, {"tap": "continueButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "BackNationalIdViewController"}, {"tap": "rescanButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "BackNationalIdViewController"}, {"tap": "approveButton"},
      {"wait": "CustomPopupVC"}, {"popup": "Continue"}])"),
            kExitSuccess)
      << diagnostics_.str() << transcript_.str();
  // Both digests are computed the way the framework encodes each picture. They must differ, or the
  // lists below could not tell a front upload from a back one.
  const std::string front = uploadDigest(kFrontShade), back = uploadDigest(kBackShade);
  ASSERT_NE(front, back);
  // Expects three front uploads and two back uploads, each with its own side's picture. This
  // includes the uploads sent after a rescan or after the refusal.
  EXPECT_EQ(uploadDigests("/onboarding/NationalId/UploadFrontImage"), (std::vector<std::string>{front, front, front}));
  EXPECT_EQ(uploadDigests("/onboarding/NationalId/UploadBackImage"), (std::vector<std::string>{back, back}));
}

// The walk ends on the front review, so the run is expected to time out after 4 seconds. The
// cancelled first capture sends no upload, so only two front uploads are recorded.
TEST_P(NationalIdRoadTest, ARefusedUploadOffersARescanAndACancelledCaptureLeavesNoLoaderBehind) {
  timeout_ = "4";
  // Only the first front upload has a scripted reply, a refusal. The second upload falls back to
  // the gateway's default.
  talvex::testing::useScenario(*gateway_, std::string(R"({"routes":{)") + kNationalIdStep +
                                              R"(,"/onboarding/NationalId/UploadFrontImage":{"replies":[
        {"body":{"isSuccess":false,"message":"The card could not be read"}}]}}})");
  // After the one scripted refusal, the module's default reads the card.
  EXPECT_EQ(run(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
      {"wait": "NationalIdPreScanViewController"}, {"tap": "startButton"},
      {"wait": "CaptureViewController"}, {"tap": "cancelButton"},
      {"wait": "NationalIdPreScanViewController"}, {"tap": "startButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "NationalIdPreScanViewController"}, {"tap": "rescanButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "FrontNationalIdDataViewController"}])"),
            kExitTimedOut)
      << diagnostics_.str() << transcript_.str();
  // The script ends on the review; the session then waits for an end that does not come.
  EXPECT_EQ(routes(), (std::vector<std::string>{"/onboarding/NationalId/UploadFrontImage",
                                                "/onboarding/NationalId/UploadFrontImage"}));
  // The refused upload is offered as a rescan, not reported: no failure callback appears anywhere
  // in the transcript.
  EXPECT_EQ(transcript_.str().find("talvexDidFail"), std::string::npos) << transcript_.str();
}

TEST_P(NationalIdRoadTest, AnApprovalThatDoesNotDecodeShowsAMessageAndCanBeSentAgain) {
  timeout_ = "4";
  // The first approval reply is an object and the second is a bare true. The walk shows the first
  // leading to a popup, which is closed, and the second leading to the flip screen.
  talvex::testing::useScenario(*gateway_, std::string(R"({"routes":{)") + kNationalIdStep +
                                              R"(,"/onboarding/NationalId/ApproveFrontImage":{"replies":[
        {"body":{"approved":true}}, {"body":true}]}}})");
  EXPECT_EQ(run(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
      {"wait": "NationalIdPreScanViewController"}, {"tap": "startButton"},
      {"wait": "CaptureViewController"}, {"tap": "captureButton"},
      {"wait": "FrontNationalIdDataViewController"}, {"tap": "approveButton"},
      {"wait": "CustomPopupVC"}, {"popup": "close"},
      {"wait": "FrontNationalIdDataViewController"}, {"tap": "approveButton"},
      {"wait": "FlipImageViewController"}])"),
            kExitTimedOut)
      << diagnostics_.str() << transcript_.str();
  // The popup shown in the transcript has the generic body "Something went wrong".
  EXPECT_NE(transcript_.str().find(R"("body":"Something went wrong")"), std::string::npos) << transcript_.str();
  // Both approvals reached the gateway, so the first one's failure does not block sending the same
  // approval again.
  EXPECT_EQ(std::ranges::count(routes(), std::string("/onboarding/NationalId/ApproveFrontImage")), 2);
}

TEST_P(NationalIdRoadTest, TheChoiceSendsNothingBeforeACardIsChosenAndThenTheLastCard) {
  timeout_ = "4";
  talvex::testing::useScenario(*gateway_, kChoiceStep);
  // Start is tapped before any card is chosen. Then the passport is tapped twice, then the
  // national ID, then Start again.
  EXPECT_EQ(run(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
      {"wait": "NationalIdOrPassportViewController"}, {"tap": "startButton"},
      {"tap": "passportBackgroundView"}, {"tap": "passportBackgroundView"}, {"tap": "nationalIdBackgroundView"},
      {"tap": "startButton"}, {"wait": "NationalIdPreScanViewController"}])"),
            kExitTimedOut)
      << diagnostics_.str() << transcript_.str();
  // Only one selection is sent, after the second Start, carrying true for the national ID, the
  // last card tapped. The first Start sent nothing.
  EXPECT_EQ(routes(), std::vector<std::string>{"/onboarding/Request/SelectNationalIdStep/true"});
}

// Runs every test of this file under both environment names.
INSTANTIATE_TEST_SUITE_P(Environments, NationalIdRoadTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
