// The phone and e-mail steps as a user meets them: the framework's registry filled as an entry
// call fills it, over the in-process gateway (plain or encrypted), the onboarding step engine
// handing over to the first step from a host-presented navigation controller, and helpers that
// tap, type and wait as a person would (the manual clock moves only while a transition runs, or
// when a test moves it).
#ifndef TESTS_CONTACT_CREDENTIALS_CONTACT_STEPS_TEST_SUPPORT_H_
#define TESTS_CONTACT_CREDENTIALS_CONTACT_STEPS_TEST_SUPPORT_H_

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_scenes.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_scenes.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/button.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/text_field.h"
#include "support/local_gateway.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {

class ContactStepsTest : public BaseScreenTest {
 protected:
  void SetUp() override {
    gateway_ = startLocalGateway();
    ASSERT_TRUE(gateway_);
    useScenario(R"({"requireToken": false})");
  }
  void TearDown() override {
    window_.reset();
    platform::dispatch::RunLoop::main().resetForTesting();
    AppConfigurationsViewModel::setShared(nullptr);
    DIContainer::shared().removeAll();
    stopLocalGateway(gateway_);
  }

  void useScenario(std::string_view text) { talvex::testing::useScenario(*gateway_, text); }

  // Fills the registry for `environment` (nullopt: the local one) and shows the first of `steps`
  // from a screen at the root of the framework's navigation controller.
  void startSteps(std::vector<StepType> steps, std::optional<TalvexEnviroment> environment = std::nullopt) {
    Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "tenant",
                                                           .tenantSecret = "secret",
                                                           .talvexEnviroment = environment,
                                                           .localizationCode = LocalizationEnum::en,
                                                           .talvexCallBack = host_,
                                                           .talvexMode = TalvexMode::onboarding,
                                                           .isEgyptionNationalId = true}));
    DIContainer::registerDependencies();
    registerMobileVerificationScenes();
    registerEmailVerificationScenes();
    std::vector<StepModel> models;
    for (auto type : steps) models.push_back({.registrationStepID = rawValue(type), .stepType = type});
    auto engine = AppConfigurationsViewModel::shared();
    engine->setConfigurationSteps(models);
    engine->setDynamicSteps(models);
    root_ = std::make_shared<Screen>();
    navigation_ = presentFramework(root_);
    engine->handOver(root_, std::nullopt);
  }

  // Runs the main loop until `condition` holds (at most 20 s of real time), moving the manual
  // clock only while a transition runs.
  void waitFor(const std::function<bool()>& condition, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited in vain for " << what;
      if (window_->isTransitioning()) {
        advance(0.5);
        continue;
      }
      platform::dispatch::RunLoop::main().runUntil([&] { return condition() || window_->isTransitioning(); },
                                                   std::chrono::milliseconds(50));
    }
    // Let whatever the condition started settle (loader removal, a running push).
    while (window_->isTransitioning()) advance(0.5);
    pump();
  }

  // The screen on top of the framework's stack once it is of class T and no transition runs.
  template <class T>
  std::shared_ptr<T> waitForScreen() {
    std::shared_ptr<T> screen;
    waitFor(
        [&] {
          screen = std::dynamic_pointer_cast<T>(navigation_->topViewController());
          return screen && !popup() && !window_->isTransitioning();
        },
        typeid(T).name());
    return screen;
  }
  std::shared_ptr<CustomPopupVC> waitForPopup() {
    std::shared_ptr<CustomPopupVC> shown;
    waitFor(
        [&] {
          shown = popup();
          return shown && !window_->isTransitioning();
        },
        "a popup");
    return shown;
  }
  // Waits until the loader has left `screen` (its request ended).
  void waitForLoaded(BaseViewController& screen) {
    waitFor([&] { return screen.activityIndicatorView()->superview() == nullptr; }, "the end of the loading");
  }

  // Moves the manual clock one second at a time (a repeating timer fires once per turn).
  void advanceSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) advance(1);
  }
  // Pushes `screen` without animation once no transition runs, and loads it.
  void pushScreen(const std::shared_ptr<platform::ui::UIViewController>& screen) {
    waitFor([&] { return !window_->isTransitioning(); }, "the end of the transitions");
    navigation_->pushViewController(screen, false);
    pump();
  }

  // A finger on a button (it must be reachable and enabled to act).
  static bool tap(const std::shared_ptr<platform::ui::UIButton>& button) { return button && button->tap(); }
  // A finger on a view with a tap recognizer.
  static bool tapView(const std::shared_ptr<platform::ui::UIView>& view) {
    for (const auto& recognizer : view->gestureRecognizers()) {
      if (auto* tapper = dynamic_cast<platform::ui::UITapGestureRecognizer*>(recognizer.get())) {
        return tapper->simulateTap();
      }
    }
    return false;
  }
  // Focuses `field`, empties it and types `text` as one edit.
  static void type(const std::shared_ptr<platform::ui::UITextField>& field, const std::string& text) {
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->tap());
    while (!field->text.empty()) ASSERT_TRUE(field->deleteBackward());
    if (!text.empty()) {
      ASSERT_TRUE(field->insertText(text));
    }
  }

  // The gateway's requests to `route`, in order, with their plain bodies as JSON.
  std::vector<nlohmann::json> bodiesOf(const std::string& route) const {
    std::vector<nlohmann::json> bodies;
    for (const auto& request : gateway_->requests()) {
      if (request.route == route) bodies.push_back(nlohmann::json::parse(request.body, nullptr, false));
    }
    return bodies;
  }
  std::size_t countOf(const std::string& route) const { return bodiesOf(route).size(); }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::shared_ptr<Screen> root_;
  std::shared_ptr<platform::ui::UINavigationController> navigation_;
};

}  // namespace talvex::testing

#endif  // TESTS_CONTACT_CREDENTIALS_CONTACT_STEPS_TEST_SUPPORT_H_
