// The face check: the camera permission read (never asked for), the capture's failures on the
// scan-error overlay, a capture the applicant closes, and a face the gateway refuses.
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/face_authentication_view_controller.h"
#include "authentication_forget/authentication_walk_support.h"

namespace talvex::testing {
namespace {

using nlohmann::json;
using platform::device::AVAuthorizationStatus;
using platform::device::AVCaptureDevice;

// The only gateway route these tests look at; every camera failure below must leave it uncalled.
constexpr const char* kFaceRoute = "/authentication/UserFaceAuthentication/CheckUserFace";

// Every test here sets a single step, and that step opens the face screen.
class FaceAuthenticationTest : public AuthenticationWalkTest {
 protected:
  // The overlay shows `text` with exit alone; exit reports the camera's failure and closes.
  void expectOverlayThenExit(const std::shared_ptr<FaceAuthenticationViewController>& screen, const std::string& text) {
    // The overlay exists before it is shown; it counts as shown once it has a superview.
    const auto& overlay = screen->scanErrorView();
    ASSERT_TRUE(waitFor([&] { return overlay->superview() != nullptr; })) << "no overlay came";
    EXPECT_EQ(overlay->textLbl.lock()->text, text);
    EXPECT_TRUE(overlay->rescanButton.lock()->isHidden());
    EXPECT_EQ(overlay->exitButton.lock()->currentTitle(), texts::exitText());
    // When the overlay shows, no capture screen may stay presented over the face screen.
    EXPECT_FALSE(screen->presentedViewController()) << "no capture screen is left open";
    ASSERT_TRUE(waitFor([&] { return reachable(overlay->exitButton.lock()); }));
    overlay->exitButton.lock()->tap();
    ASSERT_TRUE(waitFor([&] { return dismissed(); }));
    ASSERT_EQ(host_->failures.size(), 1u);
    // Whatever text the overlay shows, exit reports the same camera failure to the host.
    EXPECT_EQ(host_->failures[0].errorMessage(), texts::cameraAccessFailed());
    EXPECT_TRUE(requestsTo(kFaceRoute).empty());
  }
};

TEST_F(FaceAuthenticationTest, ACameraThatIsNotAllowedShowsTheOverlayAtOnceAndAsksNobody) {
  // A denied status and an undecided one both show the overlay at once: the status is only read,
  // so no prompt is counted and the status stays as it was set.
  for (auto status : {AVAuthorizationStatus::denied, AVAuthorizationStatus::notDetermined}) {
    SCOPED_TRACE(static_cast<int>(status));
    // expectOverlayThenExit asserts exactly one failure, so the failure of the previous pass is
    // cleared first.
    host_->failures.clear();
    AVCaptureDevice::setAuthorizationStatus(status);
    useSteps({1});
    start();
    auto screen = waitForScreen<FaceAuthenticationViewController>();
    ASSERT_TRUE(screen);
    expectOverlayThenExit(screen, texts::cameraAccessFailedMessage());
    EXPECT_EQ(AVCaptureDevice::accessPrompts(), 0);
    EXPECT_EQ(AVCaptureDevice::authorizationStatus(platform::device::AVMediaType::video), status);
  }
}

TEST_F(FaceAuthenticationTest, ACaptureThatIsRejectedOrCannotStartShowsTheOverlay) {
  // Without a smile picture the capture brings no proof of liveness and is refused as
  // "faceNotReal".
  camera_->withSmile = false;  // no liveness proof
  useSteps({1});
  start();
  auto screen = waitForScreen<FaceAuthenticationViewController>();
  ASSERT_TRUE(screen);
  auto capture = waitForCapture(screen);
  ASSERT_TRUE(capture);
  capture->captureButton()->tap();
  expectOverlayThenExit(screen, localized("faceNotReal"));

  host_->failures.clear();
  // With no capture source the face screen shows "somethingWentWrong" without any capture screen;
  // start() runs again because the first framework was closed by exit.
  talvexlite::setCaptureSource(nullptr);  // no camera at all
  start();
  screen = waitForScreen<FaceAuthenticationViewController>();
  ASSERT_TRUE(screen);
  expectOverlayThenExit(screen, localized("somethingWentWrong"));
}

TEST_F(FaceAuthenticationTest, ACaptureClosedWithoutAFaceEndsTheFrameworkAsTheApplicantsChoice) {
  useSteps({1});
  start();
  auto screen = waitForScreen<FaceAuthenticationViewController>();
  ASSERT_TRUE(screen);
  auto capture = waitForCapture(screen);
  ASSERT_TRUE(capture);
  // Cancel closes the capture without a face; that is reported as the applicant's choice and
  // nothing is sent.
  capture->cancelButton()->tap();
  ASSERT_TRUE(waitFor([&] { return dismissed(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), localized("closedByApplicant"));
  EXPECT_TRUE(requestsTo(kFaceRoute).empty());
}

TEST_F(FaceAuthenticationTest, AFaceTheGatewayRefusesEndsTheSessionWithItsMessage) {
  // A second step follows the face step, yet the refusal (status 400 with a message) ends the
  // session instead of moving on.
  useSteps({1, 4}, {{kFaceRoute, {{"status", 400}, {"body", {{"message", "The face does not match"}}}}}});
  start();
  auto screen = waitForScreen<FaceAuthenticationViewController>();
  ASSERT_TRUE(screen);
  auto capture = waitForCapture(screen);
  ASSERT_TRUE(capture);
  capture->captureButton()->tap();
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bodyTextLbl.lock()->text, "The face does not match");
  EXPECT_EQ(shown->firstButtonTitle, texts::exitText());
  // No close control: the refusal offers exit alone.
  EXPECT_FALSE(shown->hasCloseButton);
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return dismissed(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "The face does not match");
  // The face was sent exactly once, and the refusal came back from that request.
  EXPECT_EQ(requestsTo(kFaceRoute).size(), 1u);
}

}  // namespace
}  // namespace talvex::testing
