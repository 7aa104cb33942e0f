// The authentication mode as an applicant meets it: the entry call in the authentication mode
// against the in-process gateway (its authentication checks and a level of trust the test gives),
// presented from a host screen, with helpers that act only on what a person could reach.
#ifndef TESTS_AUTHENTICATION_FORGET_AUTHENTICATION_WALK_SUPPORT_H_
#define TESTS_AUTHENTICATION_FORGET_AUTHENTICATION_WALK_SUPPORT_H_

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/talvex.h"
#include "TalvexLite/capture_source.h"
#include "TalvexLite/capture_view_controller.h"
#include "gateway/gateway.h"
#include "gateway/routes/authentication_demo_applicant.h"
#include "platform/device/capture_device.h"
#include "platform/device/location_manager.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/button.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/text_field.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {

// The camera of the walks: a face of a few grey pixels, with a smile unless told otherwise.
class FaceCaptureSource : public talvexlite::CaptureSource {
 public:
  talvexlite::Shot<talvexlite::ImagePtr> takeCardPicture(talvexlite::CardSide) override {
    return std::unexpected("unused");
  }
  talvexlite::Shot<talvexlite::ImagePtr> takePassportPicture() override { return std::unexpected("unused"); }
  talvexlite::Shot<talvexlite::FacePictures> takeFacePictures() override {
    return talvexlite::FacePictures{picture(), withSmile ? picture() : nullptr, "file:///nowhere/livenses.mp4", 0.9};
  }
  std::atomic<bool> withSmile{true};

 private:
  static talvexlite::ImagePtr picture() {
    return platform::graphics::UIImage::make(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 180));
  }
};

class AuthenticationWalkTest : public BaseScreenTest,
                               public ::testing::WithParamInterface<std::optional<TalvexEnviroment>> {
 public:
  AuthenticationWalkTest() {
    platform::device::LocationService::resetForTesting();
    platform::device::AVCaptureDevice::resetForTesting();
    talvexlite::setCaptureSource(camera_);
    gateway_ = startLocalGateway();
    presenter_ = screen("host");
    show(presenter_);
  }
  ~AuthenticationWalkTest() override {
    closeFramework();
    // Let the requests still running end, so their view models go.
    platform::dispatch::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(100));
    pump();
    platform::dispatch::RunLoop::main().resetForTesting();
    DIContainer::shared().removeAll();
    stopLocalGateway(gateway_);
    platform::device::LocationService::resetForTesting();
    platform::device::AVCaptureDevice::resetForTesting();
    talvexlite::setCaptureSource(nullptr);
  }

  // The environment of the run: the local one (plain bodies) unless the test is parameterised.
  std::optional<TalvexEnviroment> environment() const {
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info(); info && info->value_param()) {
      return GetParam();
    }
    return std::nullopt;
  }

  // The gateway answers the step list with `steps` (ids; a null id is a step without a kind) and
  // the routes of `extraRoutes` (a JSON object of scenario routes) as scripted.
  void useSteps(const std::vector<std::optional<int>>& steps,
                const nlohmann::json& extraRoutes = nlohmann::json::object()) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& id : steps)
      list.push_back(id ? nlohmann::json{{"authenticationStepId", *id}} : nlohmann::json::object());
    nlohmann::json routes = extraRoutes;
    routes["/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps"] = {{"body", list}};
    useScenario(*gateway_, nlohmann::json{{"routes", routes}}.dump());
  }

  // Calls the entry in the authentication mode and presents the framework.
  void start() {
    TalvexInitModel model({.tenantId = "tenant",
                           .tenantSecret = "secret",
                           .talvexEnviroment = environment(),
                           .localizationCode = LocalizationEnum::en,
                           .talvexCallBack = host_,
                           .talvexMode = TalvexMode::authentication,
                           .levelOffTrustId = "lot-1",
                           .applicantId = "applicant-1",
                           .isEgyptionNationalId = true});
    unregisterBundleFonts();  // see test_environment.h
    framework_ = std::dynamic_pointer_cast<platform::ui::UINavigationController>(
        Talvex::initViewController(std::move(model), presenter_));
    presenter_->present(framework_, false);
    pump();
  }

  // Pumps until `condition` holds, letting animations and countdowns run on the manual clock.
  bool waitFor(const std::function<bool()>& condition, double tick = 0.25) {
    return platform::dispatch::RunLoop::main().runUntil(
        [&] {
          clock_->advance(platform::dispatch::timeInterval(tick));
          return condition();
        },
        std::chrono::seconds(20));
  }

  // The top screen of the framework once it is a T with no transition running and no popup.
  template <class T>
  std::shared_ptr<T> waitForScreen() {
    std::shared_ptr<T> shown;
    bool came = waitFor([&] {
      shown = framework_ ? std::dynamic_pointer_cast<T>(framework_->topViewController()) : nullptr;
      return shown && !framework_->transitionCoordinator() && !popup();
    });
    EXPECT_TRUE(came) << "the screen did not come; top: "
                      << (framework_ && framework_->topViewController() ? framework_->topViewController()->className()
                                                                        : "none")
                      << " popup: " << (popup() ? popup()->bodyText : "none");
    return came ? shown : nullptr;
  }
  // The popup once it is shown.
  std::shared_ptr<CustomPopupVC> waitForPopup() {
    bool came = waitFor([&] { return popup() != nullptr; });
    EXPECT_TRUE(came) << "no popup came";
    return came ? popup() : nullptr;
  }
  // Whether a person could touch `view` now.
  static bool reachable(const std::shared_ptr<platform::ui::UIView>& view) {
    return view && !platform::ui::touchBlocker(*view);
  }
  // A tap on `button` once a person can reach it.
  template <class Button>
  void tap(const std::weak_ptr<Button>& outlet) {
    auto button = outlet.lock();
    ASSERT_TRUE(waitFor([&] { return reachable(button); })) << "the button cannot be reached";
    button->tap();
    pump();
  }
  // Typing into `field` once a person can reach it.
  template <class Field>
  void type(const std::shared_ptr<Field>& field, const std::string& text) {
    ASSERT_TRUE(field);
    ASSERT_TRUE(waitFor([&] { return reachable(field); })) << "the field cannot be reached";
    ASSERT_TRUE(field->tap());
    field->insertText(text);
    pump();
  }

  // The requests of `route`, in order.
  std::vector<gateway::RecordedRequest> requestsTo(const std::string& route) const {
    std::vector<gateway::RecordedRequest> found;
    for (const auto& request : gateway_->requests()) {
      if (request.route == route) found.push_back(request);
    }
    return found;
  }
  static nlohmann::json bodyOf(const gateway::RecordedRequest& request) {
    return request.body.empty() ? nlohmann::json() : nlohmann::json::parse(request.body);
  }
  // The routes below "/authentication/" that were called, in order (the initialize call left out).
  std::vector<std::string> checkRoutes() const {
    std::vector<std::string> seen;
    for (const auto& request : gateway_->requests()) {
      if (request.route.starts_with("/authentication/") && !request.route.ends_with("/InitializeRequest")) {
        seen.push_back(request.route);
      }
    }
    return seen;
  }
  // The capture screen presented over `screen`, once a person can press its shutter.
  std::shared_ptr<talvexlite::CaptureViewController> waitForCapture(
      const std::shared_ptr<platform::ui::UIViewController>& screen) {
    std::shared_ptr<talvexlite::CaptureViewController> capture;
    bool came = waitFor([&] {
      capture = std::dynamic_pointer_cast<talvexlite::CaptureViewController>(screen->presentedViewController());
      return capture && capture->isViewLoaded() && reachable(capture->captureButton());
    });
    EXPECT_TRUE(came) << "no capture screen came";
    return came ? capture : nullptr;
  }

  // The framework has been closed.
  bool dismissed() const { return presenter_->presentedViewController() == nullptr; }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::shared_ptr<platform::ui::UINavigationController> framework_;
  std::shared_ptr<FaceCaptureSource> camera_ = std::make_shared<FaceCaptureSource>();
};

}  // namespace talvex::testing

#endif  // TESTS_AUTHENTICATION_FORGET_AUTHENTICATION_WALK_SUPPORT_H_
