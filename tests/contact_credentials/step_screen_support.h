// A fixture that drives one onboarding step screen as an applicant does: an in-process gateway, a
// session of the local or the staging environment (the test's parameter) with the registry filled
// as the entry fills it, and the onboarding step engine opening the step from a caller screen at
// the root of the framework's navigation controller. The manual clock moves on while the test
// waits, so time-outs and animations take no real time.
#ifndef TESTS_CONTACT_CREDENTIALS_STEP_SCREEN_SUPPORT_H_
#define TESTS_CONTACT_CREDENTIALS_STEP_SCREEN_SUPPORT_H_

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TalvexFramework/app/module_list.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/engine/step_screen_registry.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/navigation_controller.h"
#include "support/local_gateway.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {

// A scenario file of this area's gateway routes (gateway/scenarios/credentials), found beside the
// source bundle that the test process uses.
inline std::string scenarioFile(const char* name) {
  const char* bundle = std::getenv("TALVEX_BUNDLE_DIR");
  std::ifstream in(std::filesystem::path(bundle ? bundle : ".") / "../../gateway/scenarios/credentials" / name);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << "no scenario file " << name;
  return text.str();
}

class StepScreenTest : public BaseScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  StepScreenTest() {
    gateway_ = startLocalGateway();
    useScenario("{}");
    const bool staging = std::string(GetParam()) == "staging";
    Globales::shared().setTalvexInitModel(
        TalvexInitModel({.tenantId = "tenant",
                         .tenantSecret = "secret",
                         .talvexEnviroment = staging ? std::optional(TalvexEnviroment::staging) : std::nullopt,
                         .localizationCode = language_,
                         .talvexCallBack = host_,
                         .talvexMode = TalvexMode::onboarding,
                         .isEgyptionNationalId = true}));
    TalvexLocalizations::shared().setLanguage(language_);
    DIContainer::registerDependencies();
    registerModuleScreens();
  }
  ~StepScreenTest() override {
    closeFramework();
    platform::dispatch::RunLoop::main().resetForTesting();
    DIContainer::shared().removeAll();
    stopLocalGateway(gateway_);
  }

  // Replaces the gateway's replies; the session token is not checked (the test has none).
  void useScenario(std::string_view text) {
    auto scenario = nlohmann::json::parse(text);
    scenario["requireToken"] = false;
    testing::useScenario(*gateway_, scenario.dump());
  }

  // Opens the step `stepId` through the engine and waits for its screen of class T (the caller
  // must be on top again when a test opens a second one).
  template <class T>
  std::shared_ptr<T> openStep(std::int64_t stepId) {
    if (!navigation_) navigation_ = presentFramework(caller_);
    StepModel model{.registrationStepID = stepId, .registrationStepName = "step"};
    model.stepType = fromRawValue<StepType>(stepId);
    AppConfigurationsViewModel::shared()->setDynamicSteps({model});
    AppConfigurationsViewModel::shared()->navigateToNextStep(caller_);
    std::shared_ptr<T> shown;
    waitFor([&] { return (shown = std::dynamic_pointer_cast<T>(navigation_->topViewController())) != nullptr; });
    advance(1);
    return shown;
  }

  // Pushes a new screen `name` of class T over the caller, as the engine does, for a second
  // visit of a step that the engine has already left behind.
  template <class T>
  std::shared_ptr<T> pushStepScreen(const char* name) {
    auto screen = std::dynamic_pointer_cast<T>(openStepScreen(name));
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    navigation_->pushViewController(screen, true);
    waitFor([&] { return navigation_->topViewController() == screen; });
    advance(1);
    return screen;
  }

  // Pumps until `condition` holds, moving the manual clock on by `step` seconds each turn.
  bool waitFor(const std::function<bool()>& condition, double step = 0.5) {
    return platform::dispatch::RunLoop::main().runUntil(
        [&] {
          if (condition()) return true;
          clock_->advance(platform::dispatch::timeInterval(step));
          return condition();
        },
        std::chrono::seconds(20));
  }

  // The requests the gateway saw on `route`.
  std::vector<gateway::RecordedRequest> requestsTo(std::string_view route) const {
    std::vector<gateway::RecordedRequest> seen;
    for (auto& request : gateway_->requests()) {
      if (request.route == route) seen.push_back(std::move(request));
    }
    return seen;
  }

  // The popup's message and buttons, once one is shown.
  std::shared_ptr<CustomPopupVC> waitForPopup() {
    std::shared_ptr<CustomPopupVC> shown;
    waitFor([&] { return (shown = popup()) != nullptr; });
    advance(1);
    return shown;
  }
  static std::string bodyOf(const std::shared_ptr<CustomPopupVC>& shown) {
    return shown && shown->bodyTextLbl.lock() ? shown->bodyTextLbl.lock()->text.value_or("") : "";
  }

  LocalizationEnum language_ = LocalizationEnum::en;
  std::unique_ptr<gateway::Gateway> gateway_;
  std::shared_ptr<Screen> caller_ = std::make_shared<Screen>();
  std::shared_ptr<platform::ui::UINavigationController> navigation_;
};

}  // namespace talvex::testing

#endif  // TESTS_CONTACT_CREDENTIALS_STEP_SCREEN_SUPPORT_H_
