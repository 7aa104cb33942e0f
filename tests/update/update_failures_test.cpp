// The update mode's failures on the hub and in the gates: the item's initialize and verification
// method requests failing, the code gates' sending, resend and countdown, and the face gate's
// capture that fails.
#include "update/update_walk_support.h"

namespace talvex::testing {
namespace {

using nlohmann::json;
using Type = TalvexUpdateTypes;
namespace demo = gateway::demo;

constexpr const char* kInitializeRoute = "/update/UpdateRequest/Initialize/*";

// A failure of the initialize or the verification-method request: a 401 ends the session with
// "Exit"; any other failure is shown with "Done", which reports it and leaves the hub usable (a
// later tap opens the gate); a method reply that does not decode opens no gate and is shown as
// "unExpectedError" with "Done", so the applicant is not left without a message.
TEST_F(UpdateWalkTest, TheHubsInitializeAndMethodFailures) {
  struct Case {
    const char* name;
    const char* route;
    json reply;
    std::string message;
    bool endsSession;
  };
  const json refused = {{"status", 400}, {"body", {{"message", "Not now"}}}};
  const json expired = {{"status", 401}, {"body", {{"message", "Session expired"}}}};
  const Case cases[] = {
      {"initialize refused", kInitializeRoute, refused, "Not now", false},
      {"initialize 500", kInitializeRoute, {{"status", 500}}, "unExpectedError", false},
      {"initialize 401", kInitializeRoute, expired, "Session expired", true},
      {"method refused", kMethodRoute, refused, "Not now", false},
      {"method dropped", kMethodRoute, {{"drop", true}}, "noConnection", false},
      {"method 401", kMethodRoute, expired, "Session expired", true},
      {"method undecodable", kMethodRoute, {{"body", {{"value", 9}}}}, "unExpectedError", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_->failures.clear();
    gateway_->clearRequests();
    useRoutes({{c.route, c.reply}});
    startUpdate(std::vector{Type::device});
    auto shown = hub();
    ASSERT_TRUE(shown);
    tapItem(*shown, Type::device);
    if (c.endsSession) {
      expectSessionEnds(c.message);
      continue;
    }
    auto popup = waitForPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(localized(popup->bodyText), localized(c.message));
    EXPECT_EQ(popup->firstButtonTitle, texts::done());
    EXPECT_TRUE(popup->hasCloseButton);
    tapFirst(popup);
    ASSERT_TRUE(waitFor([&] { return !this->popup() && !framework_->transitionCoordinator(); }));
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), c.message);
    EXPECT_EQ(framework_->topViewController(), shown) << "no gate opened";
    EXPECT_TRUE(requestsTo(kDeviceRoute).empty());
    // The hub is usable again: the next tap passes.
    host_->failures.clear();
    useRoutes(json::object());
    ASSERT_TRUE(waitFor([&] { return !shown->screenViewModel()->isRequestInFlight(); }));
    tapItem(*shown, Type::device);
    expectItemScreen<SameUDIDUpdateAuthenticationViewController>(Type::device);
    ASSERT_TRUE(waitFor([&] { return !framework_->transitionCoordinator(); }));
    presenter_->presentedViewController()->dismiss(false);
    pump();
  }
}

// The code gates: the resend is locked until the countdown shows "0", then sends one more code
// request (and a second tap before the next "0" sends nothing); a failed sending is shown with
// "Done" and leaves the gate open; a code typed in Arabic-Indic digits is checked in ASCII digits.
TEST_F(UpdateWalkTest, TheCodeGatesResendCountdownSendFailureAndArabicIndicDigits) {
  struct Gate {
    Type item;
    const char* send;
    const char* verify;
    const char* address;
  };
  const Gate gates[] = {{Type::email, kSendEmailRoute, kVerifyEmailRoute, "d***o@example.com"},
                        {Type::phone, kSendPhoneRoute, kVerifyPhoneRoute, "+20 10****5678"}};
  for (const auto& g : gates) {
    SCOPED_TRACE(updateTypeScreenName(g.item));
    host_->failures.clear();
    gateway_->clearRequests();
    useRoutes(json::object());
    startUpdate(std::vector{g.item});
    auto shown = hub();
    ASSERT_TRUE(shown);
    tapItem(*shown, g.item);
    std::shared_ptr<OtpUpdateAuthenticationViewController> gate =
        g.item == Type::email ? std::static_pointer_cast<OtpUpdateAuthenticationViewController>(
                                    waitForScreen<EmailUpdateAuthenticationViewController>())
                              : std::static_pointer_cast<OtpUpdateAuthenticationViewController>(
                                    waitForScreen<PhoneUpdateAuthenticationViewController>());
    ASSERT_TRUE(gate);
    ASSERT_TRUE(waitFor([&] { return gate->addressLabel.lock()->text == g.address; }));
    auto resend = gate->resendButton.lock();
    auto seconds = gate->secondsLoadingView.lock()->secondsLbl();
    EXPECT_FALSE(resend->isEnabled());
    EXPECT_EQ(requestsTo(g.send).size(), 1u);
    ASSERT_TRUE(waitFor([&] { return seconds->text == "0"; }));
    ASSERT_TRUE(waitFor([&] { return resend->isEnabled(); }));
    tap(gate->resendButton);
    ASSERT_TRUE(waitFor([&] { return requestsTo(g.send).size() == 2u; }));
    ASSERT_TRUE(waitFor([&] { return seconds->text != "0" && reachable(resend); }));
    EXPECT_FALSE(resend->isEnabled()) << "the resend is disabled while it is not allowed";
    resend->tap();  // before the next "0"
    pump();
    EXPECT_EQ(requestsTo(g.send).size(), 2u);

    // Arabic-Indic digits go out as ASCII, and the item's screen follows.
    type(gate->otpField(), "\u0662\u0664\u0666\u0668\u0661\u0660");
    ASSERT_TRUE(waitFor([&] { return !requestsTo(g.verify).empty(); }));
    EXPECT_EQ(bodyOf(requestsTo(g.verify)[0]).value("otp", ""), demo::kOneTimeCode);
    ASSERT_TRUE(waitFor(
        [&] { return std::dynamic_pointer_cast<StandInItemScreen>(framework_->topViewController()) != nullptr; }));
    EXPECT_TRUE(host_->failures.empty());
    ASSERT_TRUE(waitFor([&] { return !framework_->transitionCoordinator(); }));
    presenter_->presentedViewController()->dismiss(false);
    pump();

    // A sending that fails is shown with "Done" and reported; the gate stays open.
    host_->failures.clear();
    gateway_->clearRequests();
    useRoutes({{g.send, {{"status", 500}}}});
    startUpdate(std::vector{g.item});
    shown = hub();
    ASSERT_TRUE(shown);
    tapItem(*shown, g.item);
    auto popup = waitForPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->firstButtonTitle, texts::done());
    tapFirst(popup);
    ASSERT_TRUE(waitFor([&] { return !this->popup(); }));
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), "unExpectedError");
    EXPECT_FALSE(dismissed());
    EXPECT_TRUE(std::dynamic_pointer_cast<OtpUpdateAuthenticationViewController>(framework_->topViewController()));
    EXPECT_TRUE(requestsTo(g.verify).empty());
    presenter_->presentedViewController()->dismiss(false);
    pump();
  }
}

// The face gate's capture that fails (no proof of liveness): the overlay shows "faceNotReal" with
// exit alone, sends nothing, and its exit reports the camera failure and closes the framework.
TEST_F(UpdateWalkTest, TheFaceGatesFailedCaptureShowsTheOverlayWhoseExitReports) {
  camera_->withSmile = false;
  startUpdate(std::vector{Type::nationalID});
  auto shown = hub();
  ASSERT_TRUE(shown);
  tapItem(*shown, Type::nationalID);
  auto gate = waitForScreen<FaceUpdateAuthenticationViewController>();
  ASSERT_TRUE(gate);
  auto capture = waitForCapture(gate);
  ASSERT_TRUE(capture);
  capture->captureButton()->tap();
  const auto& overlay = gate->scanErrorView();
  ASSERT_TRUE(waitFor([&] { return overlay->superview() != nullptr; })) << "no overlay came";
  EXPECT_EQ(overlay->textLbl.lock()->text, localized("faceNotReal"));
  EXPECT_TRUE(overlay->rescanButton.lock()->isHidden());
  ASSERT_TRUE(waitFor([&] { return reachable(overlay->exitButton.lock()); }));
  overlay->exitButton.lock()->tap();
  ASSERT_TRUE(waitFor([&] { return dismissed(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), texts::cameraAccessFailed());
  EXPECT_TRUE(requestsTo(kFaceRoute).empty());
}

}  // namespace
}  // namespace talvex::testing
