// An update session as a person drives it, for the update items: the framework presented in update
// mode against the in-process gateway (local or staging wire), the update steps list awaited, and
// either the item's screen pushed on it as the item's verification gate pushes it once passed, or
// the whole road walked: the item's row tapped and the gate the gateway names passed.
#ifndef TESTS_UPDATE_UPDATE_ITEMS_SUPPORT_H_
#define TESTS_UPDATE_UPDATE_ITEMS_SUPPORT_H_

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/flows/update/gates/otp_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/password_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/same_udid_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/hub/update_step_table_view_cell.h"
#include "TalvexFramework/flows/update/items/update_item_screens.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "authentication_forget/forget_walk_support.h"
#include "gateway/routes/authentication_demo_applicant.h"
#include "platform/ui/storyboard.h"
#include "support/test_environment.h"

namespace talvex::testing {

class UpdateItemsTest : public ForgetWalkTest {
 protected:
  // Presents the framework in update mode and waits for the update steps list. Where the list's
  // scene is not there, a plain one stands in for it.
  std::shared_ptr<UpdateFeatureStepsViewController> startUpdate(
      std::optional<std::vector<TalvexUpdateTypes>> items = std::nullopt) {
    if (!updateFeatureStepsStoryboard()->hasScene("UpdateFeatureStepsViewController")) {
      platform::ui::UIStoryboard::registerScene(kUpdateFeatureStepsStoryboardName, frameworkBundle().get(),
                                                "UpdateFeatureStepsViewController",
                                                [] { return std::make_shared<UpdateFeatureStepsViewController>(); });
    }
    TalvexInitModel model({.tenantId = "tenant",
                           .tenantSecret = "secret",
                           .talvexEnviroment = staging() ? std::optional(TalvexEnviroment::staging) : std::nullopt,
                           .localizationCode = LocalizationEnum::en,
                           .talvexCallBack = host_,
                           .talvexMode = TalvexMode::update,
                           .applicantId = "applicant-1",
                           .updateSteps = std::move(items),
                           .isEgyptionNationalId = true});
    unregisterBundleFonts();  // see test_environment.h
    auto framework = Talvex::initViewController(std::move(model), presenter_);
    // Other tests of this binary stand screens of their own in for the items': the real ones back.
    registerUpdateItemScreens();
    presenter_->present(framework, false);
    pump();
    navigation_ = std::dynamic_pointer_cast<platform::ui::UINavigationController>(framework);
    auto hub = waitForScreen<UpdateFeatureStepsViewController>();
    EXPECT_TRUE(hub);
    return hub;
  }

  // Walks to the screen of `item` as an applicant does: the session opened for that item alone, its
  // row tapped on the list, and the gate the gateway's default scenario guards it with passed (the
  // phone by a phone code, the e-mail and the password by an e-mail code, the device by itself).
  template <class T>
  std::shared_ptr<T> openThroughGate(TalvexUpdateTypes item) {
    if (!passGate(item)) return nullptr;
    auto screen = waitForScreen<T>();
    expectGateBeneathTop();
    return screen;
  }
  // The gate beneath the screen on top, the list beneath the gate.
  void expectGateBeneathTop() {
    const auto stack = navigation_->viewControllers();
    EXPECT_TRUE(stack.size() >= 3 && std::dynamic_pointer_cast<UpdateGateViewController>(stack[stack.size() - 2]) &&
                std::dynamic_pointer_cast<UpdateFeatureStepsViewController>(stack[stack.size() - 3]));
  }
  // The road of openThroughGate up to the passed gate; false when the list did not come.
  bool passGate(TalvexUpdateTypes item) {
    auto hub = startUpdate(std::vector{item});
    if (!hub) return false;
    auto table = hub->stepsTableView.lock();
    EXPECT_TRUE(waitFor([&] { return table->numberOfRows(0) > 0; }));
    auto cell = std::dynamic_pointer_cast<UpdateStepTableViewCell>(table->cellForRow({0, 0}));
    EXPECT_TRUE(cell && cell->text == updateTypeTitle(item));
    if (!cell) return false;
    cell->tapAction();
    pump();
    if (item == TalvexUpdateTypes::phone) {
      passCodeGate<PhoneUpdateAuthenticationViewController>();
    } else if (item == TalvexUpdateTypes::email || item == TalvexUpdateTypes::password) {
      passCodeGate<EmailUpdateAuthenticationViewController>();
    }
    return true;
  }

  template <class Gate>
  void passCodeGate() {
    auto gate = waitForScreen<Gate>();
    ASSERT_TRUE(gate);
    ASSERT_TRUE(gate->otpField()->tap());
    ASSERT_TRUE(gate->otpField()->insertText(gateway::demo::kOneTimeCode));
    pump();
  }

  // Pushes `item` on the list, as a passed gate does, and waits for it to settle.
  template <class T>
  std::shared_ptr<T> pushItem(std::shared_ptr<T> item) {
    navigation_->pushViewController(item, true);
    pump();
    return waitForScreen<T>();
  }

  static std::string scenarioFile(const std::string& name) {
    std::ifstream in(std::string(TALVEX_GATEWAY_SCENARIOS_DIR) + "/update_items/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
  }

  // The number of requests to `route` so far.
  long sentTo(const std::string& route) const {
    long count = 0;
    for (const auto& request : gateway_->requests()) count += request.route == route ? 1 : 0;
    return count;
  }

  // Ends the item on the update success popup: "exit" reports success and closes the framework.
  // (Error popups shown before it have told the host their messages.)
  void finishOnUpdateSuccess() {
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(localized(shown->bodyText), localized("updatedSuccessfully"));
    tapFirst(shown);
    ASSERT_TRUE(waitFor([&] { return !frameworkShown(); }));
    EXPECT_EQ(host_->successes.size(), 1u);
  }
};

}  // namespace talvex::testing

#endif  // TESTS_UPDATE_UPDATE_ITEMS_SUPPORT_H_
