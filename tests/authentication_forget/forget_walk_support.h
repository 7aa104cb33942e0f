// A forget session as a person drives it: the framework presented from a host screen against the
// in-process gateway (local or staging wire), with helpers that wait for a screen, tap a control or
// a card and type into a field by the control's accessibility identifier.
#ifndef TESTS_AUTHENTICATION_FORGET_FORGET_WALK_SUPPORT_H_
#define TESTS_AUTHENTICATION_FORGET_FORGET_WALK_SUPPORT_H_

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/talvex.h"
#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_controller.h"
#include "gateway/gateway.h"
#include "platform/device/application.h"
#include "platform/device/location_manager.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/text_field.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {

class ForgetWalkTest : public BaseScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  ForgetWalkTest() {
    platform::device::LocationService::resetForTesting();
    platform::device::UIApplication::shared().clearOpenedURLsForTesting();
    gateway_ = startLocalGateway();
    presenter_ = screen("host");
    show(presenter_);
  }
  ~ForgetWalkTest() override {
    closeFramework();
    pump();
    platform::dispatch::RunLoop::main().resetForTesting();
    DIContainer::shared().removeAll();
    stopLocalGateway(gateway_);
    platform::device::LocationService::resetForTesting();
  }

  bool staging() const { return GetParam(); }

  void useScenario(std::string_view text) { testing::useScenario(*gateway_, text); }

  // Presents the framework in forget mode and waits for the steps list with its cards.
  std::shared_ptr<ForgetFeatureStepsViewController> start(LocalizationEnum language = LocalizationEnum::en) {
    TalvexInitModel model({.tenantId = "tenant",
                           .tenantSecret = "secret",
                           .talvexEnviroment = staging() ? std::optional(TalvexEnviroment::staging) : std::nullopt,
                           .localizationCode = language,
                           .talvexCallBack = host_,
                           .talvexMode = TalvexMode::forget,
                           .isEgyptionNationalId = true});
    unregisterBundleFonts();  // see test_environment.h
    auto framework = Talvex::initViewController(std::move(model), presenter_);
    presenter_->present(framework, false);
    pump();
    navigation_ = std::dynamic_pointer_cast<platform::ui::UINavigationController>(framework);
    auto list = waitForScreen<ForgetFeatureStepsViewController>();
    EXPECT_TRUE(list);
    return list;
  }

  // Pumps until `condition` holds, letting animations and timers run on the manual clock.
  bool waitFor(const std::function<bool()>& condition) {
    return platform::dispatch::RunLoop::main().runUntil(
        [&] {
          clock_->advance(platform::dispatch::timeInterval(0.5));
          return condition();
        },
        std::chrono::seconds(20));
  }

  // The top screen once it is `T`, settled (no transition, no loader) and with nothing over it.
  template <class T>
  std::shared_ptr<T> waitForScreen() {
    std::shared_ptr<T> found;
    waitFor([&] {
      if (!navigation_ || popup() || navigation_->transitionCoordinator()) return false;
      found = std::dynamic_pointer_cast<T>(navigation_->topViewController());
      if (!found || found->activityIndicatorView()->superview()) return false;
      // A screen that sends on load is settled once its request has ended.
      if constexpr (requires { found->screenViewModel()->isRequestInFlight(); }) {
        if (found->screenViewModel()->isRequestInFlight()) return false;
      }
      return true;
    });
    EXPECT_TRUE(found) << "the screen did not come; on top: "
                       << (navigation_ && navigation_->topViewController()
                               ? navigation_->topViewController()->className()
                               : std::string("nothing"))
                       << (popup() ? ", under the popup \"" + popup()->bodyText + "\"" : std::string());
    return found;
  }

  std::shared_ptr<CustomPopupVC> waitForPopup() {
    waitFor([&] { return popup() && !popup()->transitionCoordinator(); });
    return requirePopup();
  }

  std::shared_ptr<platform::ui::UIView> find(const std::string& identifier) const {
    std::function<std::shared_ptr<platform::ui::UIView>(const std::shared_ptr<platform::ui::UIView>&)> search =
        [&](const std::shared_ptr<platform::ui::UIView>& view) -> std::shared_ptr<platform::ui::UIView> {
      if (!view || view->isHidden()) return nullptr;
      if (view->accessibilityIdentifier == identifier) return view;
      for (const auto& subview : view->subviews()) {
        if (auto found = search(subview)) return found;
      }
      return nullptr;
    };
    auto top = navigation_ ? navigation_->topViewController() : nullptr;
    auto found = top ? search(top->view()) : nullptr;
    EXPECT_TRUE(found) << identifier << " is not shown";
    return found;
  }

  void tap(const std::string& identifier) {
    auto view = find(identifier);
    ASSERT_TRUE(view);
    if (auto button = std::dynamic_pointer_cast<platform::ui::UIButton>(view)) {
      ASSERT_TRUE(button->tap()) << identifier;
    } else {
      bool tapped = false;
      for (const auto& recognizer : view->gestureRecognizers()) {
        auto tapRecognizer = std::dynamic_pointer_cast<platform::ui::UITapGestureRecognizer>(recognizer);
        if (tapRecognizer && tapRecognizer->simulateTap()) tapped = true;
      }
      ASSERT_TRUE(tapped) << identifier << " takes no taps";
    }
    pump();
  }

  void type(const std::string& identifier, const std::string& text) {
    auto field = std::dynamic_pointer_cast<platform::ui::UITextField>(find(identifier));
    ASSERT_TRUE(field) << identifier << " is no text field";
    if (!field->isFirstResponder()) {
      ASSERT_TRUE(field->tap());
    }
    ASSERT_TRUE(field->insertText(text));
    pump();
  }

  // Taps the card of that position on the steps list.
  void chooseCard(const std::shared_ptr<ForgetFeatureStepsViewController>& list, int position) {
    ASSERT_TRUE(list->collectionView());
    ASSERT_TRUE(list->collectionView()->selectItem({0, position}));
    pump();
  }

  // "METHOD route" of every request so far.
  std::vector<std::string> routes() const {
    std::vector<std::string> seen;
    for (const auto& request : gateway_->requests()) seen.push_back(request.method + " " + request.route);
    return seen;
  }
  // The body of the last request to `route`.
  nlohmann::json lastBody(const std::string& route) const {
    auto requests = gateway_->requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
      if (it->route == route) return it->body.empty() ? nlohmann::json() : nlohmann::json::parse(it->body);
    }
    ADD_FAILURE() << "nothing was sent to " << route;
    return {};
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::shared_ptr<platform::ui::UINavigationController> navigation_;
};

}  // namespace talvex::testing

#endif  // TESTS_AUTHENTICATION_FORGET_FORGET_WALK_SUPPORT_H_
