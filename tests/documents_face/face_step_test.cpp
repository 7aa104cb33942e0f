// The face-liveness step from its pre-scan to the step engine's next step, in a whole onboarding
// session against the in-process gateway, local and staging.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_animation_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_controller.h"
#include "documents_face/face_session_support.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/image.h"
#include "platform/ui/animation.h"

namespace talvex::testing {
namespace {

using Json = nlohmann::json;
namespace ui = platform::ui;

// Each test runs twice through the instantiation at the end: GetParam() is nullopt for the local
// run and staging for the other, and that value goes both to start() and to the check on the
// upload's secure flag.
class FaceStepTest : public FaceSessionTest, public ::testing::WithParamInterface<std::optional<TalvexEnviroment>> {
 protected:
  // Starts a session whose only step is the face step and waits for its pre-scan.
  std::shared_ptr<FaceRecognitionPrescanViewController> openPrescan(std::string_view moreRoutes = "") {
    // The face step is both the whole step list and the first current step; the gateway's second
    // GetCurrentStep reply says the registration is complete, so approving this one step ends the
    // session.
    useRoutes(kFaceStepOnly, kFaceStep, moreRoutes);
    start(GetParam());
    // After its 20-second time-out waitForScreen returns null and records which screen was on top,
    // so every caller checks the pointer before using it.
    auto prescan = waitForScreen<FaceRecognitionPrescanViewController>();
    EXPECT_TRUE(prescan) << "the face pre-scan was not shown";
    return prescan;
  }
  // The applicant starts the capture and smiles at the camera.
  void captured(FaceRecognitionPrescanViewController& prescan) {
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on and
    // then fails on the screen it waits for next.
    ASSERT_TRUE(tapWhenReady(prescan.startButton.lock()));
    // shoot taps the open capture screen's shutter; ScriptedCamera then hands out the front of its
    // face queue, or the default face with score 0.91 when the queue is empty.
    ASSERT_TRUE(shoot());
  }
  std::shared_ptr<FaceAnimationViewController> captureAndWaitForResult(FaceRecognitionPrescanViewController& prescan) {
    captured(prescan);
    // The result screen is pushed only after the upload's reply, so this wait also covers the
    // round trip.
    auto result = waitForScreen<FaceAnimationViewController>();
    EXPECT_TRUE(result) << "the face result was not shown";
    return result;
  }
  static std::string labelText(const std::weak_ptr<ui::UILabel>& label) {
    auto shown = label.lock();
    // An unset label text reads as empty, so a missing label and an empty one compare the same.
    return shown && shown->text ? *shown->text : std::string();
  }
  // The loader counts as shown while its activity indicator sits in a view hierarchy.
  static bool loaderShown(BaseViewController& screen) { return screen.activityIndicatorView()->superview() != nullptr; }
};

TEST_P(FaceStepTest, AMatchedFaceIsApprovedAndTheEngineEndsTheRegistration) {
  auto prescan = openPrescan();
  ASSERT_TRUE(prescan);
  EXPECT_EQ(labelText(prescan->textLbl), localized("facePreCapContent"));
  auto result = captureAndWaitForResult(*prescan);
  ASSERT_TRUE(result);
  // The pre-scan's loader goes once the upload has ended.
  EXPECT_TRUE(waitFor([&] { return !loaderShown(*prescan); }));

  // The upload: the selfie and the one liveness score under both keys, no customer id without a
  // document step.
  auto uploads = sent("/onboarding/BiometricTest/UploadSelfieImage");
  ASSERT_EQ(uploads.size(), 1u);
  const Json body = Json::parse(uploads[0].body);
  // 0.91 is ScriptedCamera::face()'s default score; the same value must appear under both score
  // keys.
  EXPECT_EQ(body["smileImageScore"], 0.91);
  EXPECT_EQ(body["naturalImageScore"], 0.91);
  EXPECT_FALSE(body.contains("customerId"));
  EXPECT_FALSE(body["image"].get<std::string>().empty());
  // Only the staging run, where GetParam() has a value, expects a secure request; the local run
  // with nullopt expects a plain one.
  EXPECT_EQ(uploads[0].secure, GetParam().has_value());

  EXPECT_EQ(labelText(result->textLbl), localized("ekycSuccessfullyDone"));
  EXPECT_TRUE(result->rescanButton.lock()->isHidden());
  auto approve = result->approveExitButton.lock();
  EXPECT_EQ(approve->currentTitle(), localized("continue"));
  ASSERT_TRUE(approve->tap());
  // The approval's answer shows as a popup, so its arrival is the sign that the Approve request
  // has returned.
  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
  EXPECT_EQ(sent("/onboarding/BiometricTest/Approve").size(), 1u);
  EXPECT_TRUE(sent("/onboarding/BiometricTest/Approve")[0].body.empty());
  EXPECT_EQ(popup()->firstButtonTitle, localized("continue"));
  EXPECT_TRUE(waitFor([&] { return !loaderShown(*result); }));
  tapFirst(popup());
  // Continuing asks for the current step again; the scripted second reply (status 3) ends the
  // registration and the host's listener receives a success.
  ASSERT_TRUE(waitFor([&] { return !host_->successes.empty(); }));
  EXPECT_TRUE(host_->failures.empty());
}

TEST_P(FaceStepTest, TapsWhileTheApprovalRunsSendOneApproval) {
  // A 400 ms delay on Approve keeps the first request in flight while the other two taps arrive.
  auto prescan = openPrescan(R"("/onboarding/BiometricTest/Approve": {"delayMs": 400, "body": {}})");
  ASSERT_TRUE(prescan);
  auto result = captureAndWaitForResult(*prescan);
  ASSERT_TRUE(result);
  auto approve = result->approveExitButton.lock();
  // sendActions fires the handlers directly, skipping tap()'s check that the button can be hit, so
  // all three taps land even while the loader is up.
  approve->sendActions(ui::UIControlEvents::touchUpInside);
  approve->sendActions(ui::UIControlEvents::touchUpInside);
  approve->sendActions(ui::UIControlEvents::touchUpInside);
  // The clock is left still, so no animation moves between the taps and the popup; exactly one
  // request proves the later taps were ignored.
  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }, false));
  EXPECT_EQ(sent("/onboarding/BiometricTest/Approve").size(), 1u);
}

TEST_P(FaceStepTest, NoMatchShowsTheGatewaysMessageAndExitReportsItBeforeClosing) {
  auto prescan = openPrescan(R"("/onboarding/BiometricTest/UploadSelfieImage": {"body": {"isSuccess": true,
      "message": "rescan", "data": {"photoMatched": false}}})");
  ASSERT_TRUE(prescan);
  auto result = captureAndWaitForResult(*prescan);
  ASSERT_TRUE(result);
  // Shown as it came, although it is a key of the tables.
  EXPECT_EQ(labelText(result->textLbl), "rescan");
  EXPECT_FALSE(result->rescanButton.lock()->isHidden());
  auto exit = result->approveExitButton.lock();
  EXPECT_EQ(exit->currentTitle(), localized("exit"));
  ASSERT_TRUE(exit->tap());
  // Exit closes the whole framework: the host screen no longer presents anything.
  ASSERT_TRUE(waitFor([&] { return frameworkClosed(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "rescan");
  EXPECT_FALSE(host_->failures[0].applicantId().has_value());
  EXPECT_TRUE(host_->successes.empty());
  // Leaving through exit must never approve.
  EXPECT_TRUE(sent("/onboarding/BiometricTest/Approve").empty());
}

TEST_P(FaceStepTest, NoMatchRescanReturnsToAUsablePrescan) {
  // The replies are used in request order: the first capture is unmatched, the second matched.
  auto prescan = openPrescan(R"("/onboarding/BiometricTest/UploadSelfieImage": {"replies": [
      {"body": {"isSuccess": true, "data": {"photoMatched": false}}},
      {"body": {"isSuccess": true, "data": {"photoMatched": true}}}]})");
  ASSERT_TRUE(prescan);
  auto result = captureAndWaitForResult(*prescan);
  ASSERT_TRUE(result);
  // No message: the key's own row.
  EXPECT_EQ(labelText(result->textLbl), "Something went wrong");
  ASSERT_TRUE(result->rescanButton.lock()->tap());
  // Rescan goes back to the very same pre-scan instance, compared by pointer.
  ASSERT_TRUE(waitFor([&] { return navigation_->topViewController() == prescan; }));
  // The upload's end reaches the main queue on its own time: the loader goes once it has.
  EXPECT_TRUE(waitFor([&] { return !loaderShown(*prescan); }));
  EXPECT_TRUE(prescan->startButton.lock()->isEnabled());
  auto second = captureAndWaitForResult(*prescan);
  ASSERT_TRUE(second);
  // The second result is a new screen, not the first one pushed again.
  EXPECT_NE(second, result);
  EXPECT_EQ(labelText(second->textLbl), localized("ekycSuccessfullyDone"));
  EXPECT_EQ(sent("/onboarding/BiometricTest/UploadSelfieImage").size(), 2u);
}

TEST_P(FaceStepTest, RefusedOrUnreadableUploadsEndOnAPopupAndTheApplicantCapturesAgain) {
  struct Case {
    const char* name;
    const char* message;
  };
  // The gateway's replies, one per capture, in this order.
  const std::vector<Case> cases = {{"refused with a message", "Face not clear"},
                                   {"refused without a message", ""},
                                   {"fractional score", "unExpectedError"},
                                   {"server error", "Bad selfie"}};
  // Four replies for four captures, in the order of cases: an empty popup body when no message
  // came, "unExpectedError" for a 87.5 match percentage, and the body's message for the HTTP 400.
  auto prescan = openPrescan(R"("/onboarding/BiometricTest/UploadSelfieImage": {"replies": [
      {"body": {"isSuccess": false, "message": "Face not clear"}},
      {"body": {"isSuccess": false}},
      {"body": {"isSuccess": true, "data": {"photoMatchPercentage": 87.5}}},
      {"status": 400, "body": {"message": "Bad selfie"}}]})");
  ASSERT_TRUE(prescan);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    captured(*prescan);
    ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
    EXPECT_EQ(popup()->bodyText, c.message);
    EXPECT_TRUE(waitFor([&] { return !loaderShown(*prescan); }));
    // No result screen is pushed on these replies; the pre-scan stays on top.
    EXPECT_EQ(navigation_->topViewController(), prescan);
    tapFirst(popup());
    // The popup must be gone before the next capture, because tapWhenReady in captured waits for
    // nothing to be presented over the screens.
    ASSERT_TRUE(waitFor([&] { return popup() == nullptr; }));
  }
  EXPECT_EQ(sent("/onboarding/BiometricTest/UploadSelfieImage").size(), cases.size());
}

TEST_P(FaceStepTest, ACaptureFailureShowsTheOverlayAndRescanCapturesAgain) {
  // The failure comes first; the good face, as the queue's last entry, is then returned for every
  // later capture.
  camera_->setFaces({std::unexpected(std::string("capture_failed")), ScriptedCamera::face()});
  auto prescan = openPrescan();
  ASSERT_TRUE(prescan);
  captured(*prescan);
  const auto& overlay = prescan->scanErrorView();
  ASSERT_TRUE(waitFor([&] { return overlay->superview() != nullptr; }));
  EXPECT_EQ(overlay->text, localized("faceNotReal"));
  EXPECT_EQ(overlay->errorType, ScanErrorType::faceRecognition);
  EXPECT_FALSE(overlay->rescanButton.lock()->isHidden());
  // Rescan opens a new capture over the overlay, which stays.
  ASSERT_TRUE(tapWhenReady(overlay->rescanButton.lock()));
  ASSERT_TRUE(shoot());
  ASSERT_TRUE(waitForScreen<FaceAnimationViewController>());
  // The failed capture sent nothing, so the single upload is the retry's.
  EXPECT_EQ(sent("/onboarding/BiometricTest/UploadSelfieImage").size(), 1u);
}

TEST_P(FaceStepTest, ACaptureFailureExitReportsTheOverlaysText) {
  // A lone queue entry repeats, so every capture in this test fails.
  camera_->setFaces({std::unexpected(std::string("capture_failed"))});
  auto prescan = openPrescan();
  ASSERT_TRUE(prescan);
  captured(*prescan);
  const auto& overlay = prescan->scanErrorView();
  ASSERT_TRUE(waitFor([&] { return overlay->superview() != nullptr; }));
  // The exit action is called directly instead of through a button tap.
  overlay->exitButtonAction();
  ASSERT_TRUE(waitFor([&] { return frameworkClosed(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  // The reported message is the overlay's localized text, not the camera's "capture_failed" key.
  EXPECT_EQ(host_->failures[0].errorMessage(), localized("faceNotReal"));
  EXPECT_TRUE(sent("/onboarding/BiometricTest/UploadSelfieImage").empty());
}

// The name generator gives each run a "local" or "staging" suffix, from whether the parameter is
// set.
INSTANTIATE_TEST_SUITE_P(Environments, FaceStepTest,
                         ::testing::Values(std::nullopt, std::optional<TalvexEnviroment>(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing
