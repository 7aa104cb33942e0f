// The national-ID road's failures as an applicant meets them in the example host against the
// in-process gateway, in the local and the staging environment: the document choice refused, the
// pre-scan's authorization popup carrying the applicant id of an earlier "10103" refusal, the front
// review's rescan, and the back review's refusal and dropped connection on its scan-error overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TalvexLite/capture_source.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "platform/graphics/image.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The choice of document, then the national ID alone.
constexpr const char* kChoiceStep = R"("/Configuration/GetStepsConfiguration":{"body":[
  {"registrationStepId":1,"registrationStepName":"Personal Confirmation",
   "organizationRegStepSettings":[{"registrationStepSettingId":6,"registrationStepSettingName":"NI or passport"}]}]})";
constexpr const char* kNationalIdStep = R"("/Configuration/GetStepsConfiguration":{"body":[{"registrationStepId":1,
    "organizationRegStepSettings":[{"registrationStepSettingId":4,"registrationStepSettingName":"NI"}]}]})";
// The front upload's reply with a record read from the card.
constexpr const char* kFrontRead =
    R"({"body":{"isSuccess":true,"customerData":{"customerId":"cust-7","fullNameEn":"Omar Nabil"}}})";

// Script pieces.
constexpr const char* kToPreScan =
    R"({"wait": "TutorialViewController"}, {"tap": "skipButton"}, {"wait": "NationalIdPreScanViewController"},
       {"tap": "startButton"}, {"wait": "CaptureViewController"}, {"tap": "captureButton"})";
constexpr const char* kToBackReview =
    R"({"wait": "FrontNationalIdDataViewController"}, {"tap": "approveButton"},
       {"wait": "FlipImageViewController"}, {"tap": "continueButton"},
       {"wait": "CaptureViewController"}, {"tap": "captureButton"}, {"wait": "BackNationalIdViewController"})";

void writePicture(const fs::path& path, std::uint8_t shade) {
  auto image = platform::graphics::UIImage::make(32, 20, std::vector<std::uint8_t>(32 * 20 * 4, shade));
  auto png = image->pngData();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
}

struct Case {
  const char* name;
  std::string routes;  // the scenario's routes, without the braces
  std::string script;  // the script's steps, without the brackets
  int exitCode;
  // Events the transcript must hold, each as a JSON object whose fields all match.
  std::vector<json> events;
  // Routes of the road (the choice and the national-ID calls) in the order the gateway saw them.
  std::vector<std::string> calls;
  // Text the second front upload's body holds (none: not checked).
  std::string secondFrontUpload{};
};

class DocumentFailuresTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    captures_ = talvex::testing::appHome() / "captures";
    fs::create_directories(captures_);
    writePicture(captures_ / "front.png", 80);
    writePicture(captures_ / "back.png", 160);
  }
  void TearDown() override {
    talvexlite::setCaptureSource(nullptr);
    platform::dispatch::RunLoop::main().resetForTesting();
  }

  void walk(const Case& c) {
    SCOPED_TRACE(c.name);
    auto gateway = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway);
    talvex::testing::useScenario(*gateway, "{\"routes\":{" + c.routes + "}}");
    auto script = talvex::testing::appHome() / "road.json";
    std::ofstream(script) << "[" << c.script << "]";
    // A walk that ends on its own gets the usual time for each action; one that is to be left
    // waiting (the flow goes on past the script) a shorter one, which is then its end.
    const char* timeout = c.exitCode == kExitTimedOut ? "8" : "20";
    std::vector<std::string> flags{"--script",     script.string(), "--capture-dir", captures_.string(),
                                   "--transcript", "json",          "--timeout",     timeout};
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    ASSERT_TRUE(options) << options.error();
    std::ostringstream transcript, diagnostics;
    EXPECT_EQ(runHost(*options, transcript, diagnostics), c.exitCode) << diagnostics.str() << transcript.str();

    expectEventsIn(transcript.str(), c.events);
    std::vector<std::string> calls;
    for (const auto& request : gateway->requests()) {
      if (request.route.starts_with("/onboarding/NationalId") ||
          request.route.starts_with("/onboarding/Request/Select")) {
        calls.push_back(request.route);
      }
      if (!c.secondFrontUpload.empty() && request.route == "/onboarding/NationalId/UploadFrontImage" &&
          std::ranges::count(calls, request.route) == 2) {
        EXPECT_NE(request.body.find(c.secondFrontUpload), std::string::npos) << request.body;
      }
    }
    EXPECT_EQ(calls, c.calls);
    talvex::testing::stopLocalGateway(gateway);
  }

  fs::path captures_;
};

const std::string kSelect = "/onboarding/Request/SelectNationalIdStep/true";
const std::string kFront = "/onboarding/NationalId/UploadFrontImage";
const std::string kApproveFront = "/onboarding/NationalId/ApproveFrontImage";
const std::string kBack = "/onboarding/NationalId/UploadBackImage";

json failed(const std::string& message) {
  return {{"event", "callback"}, {"name", "talvexDidFail"}, {"errorMessage", message}, {"applicantId", nullptr}};
}

// The document choice: a refusal shows the gateway's message with "Done", reports it and leaves the
// choice on show to be sent again; an authorization failure ends the session with "Exit".
TEST_P(DocumentFailuresTest, TheChoiceRefused) {
  const std::string toChoice =
      R"({"wait": "TutorialViewController"}, {"tap": "skipButton"}, {"wait": "NationalIdOrPassportViewController"},
         {"tap": "nationalIdBackgroundView"}, {"tap": "startButton"}, {"wait": "CustomPopupVC"})";
  const std::vector<Case> cases = {
      {"400",
       std::string(kChoiceStep) + R"(,")" + kSelect +
           R"(":{"replies":[{"status":400,"body":{"message":"Choice refused"}},{"body":{}}]})",
       toChoice + R"(, {"popup": "Done"}, {"wait": "NationalIdOrPassportViewController"}, {"tap": "startButton"},
                     {"wait": "NationalIdPreScanViewController"})",
       kExitFailure,
       {{{"event", "popup"}, {"body", "Choice refused"}, {"buttons", {"Done"}}}, failed("Choice refused")},
       {kSelect, kSelect}},
      {"401",
       std::string(kChoiceStep) + R"(,")" + kSelect + R"(":{"status":401,"body":{"message":"Session expired"}})",
       toChoice + R"(, {"popup": "Exit"})",
       kExitFailure,
       {{{"event", "popup"}, {"body", "Session expired"}, {"buttons", {"Exit"}}, {"close", false}},
        failed("Session expired"),
        {{"event", "dismissed"}}},
       {kSelect}},
  };
  for (const auto& c : cases) walk(c);
}

// The front pre-scan: after a "10103" refusal has given the applicant id, an authorization failure
// of the next upload shows this screen's own popup, whose "Exit" reports the message with that id.
TEST_P(DocumentFailuresTest, ThePreScansAuthorizationPopupCarriesTheApplicantId) {
  walk({"401 after 10103",
        std::string(kNationalIdStep) + R"(,")" + kFront + R"(":{"replies":[
          {"body":{"isSuccess":false,"errorCode":"10103","message":"Applicant 98765, already registered"}},
          {"status":401,"body":{"message":"Session expired"}}]})",
        std::string(kToPreScan) + R"(, {"wait": "NationalIdPreScanViewController"}, {"tap": "rescanButton"},
            {"wait": "CaptureViewController"}, {"tap": "captureButton"}, {"wait": "CustomPopupVC"},
            {"popup": "Exit"})",
        kExitFailure,
        {{{"event", "popup"}, {"body", "Session expired"}, {"buttons", {"Exit"}}, {"close", false}},
         {{"event", "callback"},
          {"name", "talvexDidFail"},
          {"errorMessage", "Session expired"},
          {"applicantId", "98765"}}},
        {kFront, kFront}});
}

// A rescan of the front sends the customer id of the record read before.
const std::string kRescanCustomer = R"("customerId":"cust-7")";

// The front review's rescan: a refused rescan shows the gateway's message on the overlay, whose exit
// reports that message without an applicant id; a rescan that reads the card again keeps the
// review on show and its approval goes on to the flip.
TEST_P(DocumentFailuresTest, TheFrontReviewsRescan) {
  const std::string toRescan = std::string(kToPreScan) +
                               R"(, {"wait": "FrontNationalIdDataViewController"}, {"tap": "rescanButton"},
                                  {"wait": "CaptureViewController"}, {"tap": "captureButton"})";
  const std::vector<Case> cases = {
      {"refused",
       std::string(kNationalIdStep) + R"(,")" + kFront + R"(":{"replies":[)" + kFrontRead +
           R"(,{"body":{"isSuccess":false,"message":"The card could not be read"}}]})",
       toRescan + R"(, {"wait": "FrontNationalIdDataViewController"}, {"tap": "exitButton"})",
       kExitFailure,
       {failed("The card could not be read"), {{"event", "dismissed"}}},
       {kFront, kFront},
       kRescanCustomer},
      {"read again",
       std::string(kNationalIdStep) + R"(,")" + kFront + R"(":{"replies":[)" + kFrontRead + "," + kFrontRead + "]}",
       toRescan + R"(, {"wait": "FrontNationalIdDataViewController"}, {"tap": "approveButton"},
                    {"wait": "FlipImageViewController"})",
       kExitTimedOut,
       {},
       {kFront, kFront, kApproveFront},
       kRescanCustomer},
  };
  for (const auto& c : cases) walk(c);
}

// The back review: a refused upload and a dropped connection both end on the scan-error overlay,
// whose exit reports the message as the failure carried it (not looked up) and closes the framework.
TEST_P(DocumentFailuresTest, TheBackReviewsOverlayReportsTheFailure) {
  const std::vector<Case> cases = {
      {"refused",
       std::string(kNationalIdStep) + R"(,")" + kBack +
           R"(":{"body":{"isSuccess":false,"message":"The back could not be read"}})",
       std::string(kToPreScan) + "," + kToBackReview + R"(, {"tap": "exitButton"})",
       kExitFailure,
       {failed("The back could not be read"), {{"event", "dismissed"}}},
       {kFront, kApproveFront, kBack}},
      {"dropped",
       std::string(kNationalIdStep) + R"(,")" + kBack + R"(":{"drop":true})",
       std::string(kToPreScan) + "," + kToBackReview + R"(, {"tap": "exitButton"})",
       kExitFailure,
       {failed("noConnection"), {{"event", "dismissed"}}},
       // An upload is never sent again on its own: the dropped one is the only one.
       {kFront, kApproveFront, kBack}},
  };
  for (const auto& c : cases) walk(c);
}

INSTANTIATE_TEST_SUITE_P(Environments, DocumentFailuresTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
