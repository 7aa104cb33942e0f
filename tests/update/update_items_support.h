// An update session as a person drives it, for the update items: the framework presented in update
// mode against the in-process gateway (local or staging wire), the update steps list awaited, and
// the item's screen pushed on it as the item's verification gate pushes it once passed.
#ifndef TESTS_UPDATE_UPDATE_ITEMS_SUPPORT_H_
#define TESTS_UPDATE_UPDATE_ITEMS_SUPPORT_H_

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "authentication_forget/forget_walk_support.h"
#include "platform/ui/storyboard.h"

namespace talvex::testing {

class UpdateItemsTest : public ForgetWalkTest {
 protected:
  // Presents the framework in update mode and waits for the update steps list. Where the list's
  // scene is not there, a plain one stands in for it.
  std::shared_ptr<UpdateFeatureStepsViewController> startUpdate() {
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
                           .isEgyptionNationalId = true});
    auto framework = Talvex::initViewController(std::move(model), presenter_);
    presenter_->present(framework, false);
    pump();
    navigation_ = std::dynamic_pointer_cast<platform::ui::UINavigationController>(framework);
    auto hub = waitForScreen<UpdateFeatureStepsViewController>();
    EXPECT_TRUE(hub);
    return hub;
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
