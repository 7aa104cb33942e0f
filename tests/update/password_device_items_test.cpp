// The password and device items as an applicant meets them once their gate has passed, in the
// local and the staging environment: the password pair rules while typing and on submit, the
// device sent on load with its model, maker and vendor identifier, and every way each ends.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/core/device/device_model_name.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/update/items/update_device_udid_view_controller.h"
#include "TalvexFramework/flows/update/items/update_password_view_controller.h"
#include "platform/device/device.h"
#include "update/update_items_support.h"

namespace talvex::testing {
namespace {

using Json = nlohmann::json;

constexpr const char* kPasswordRoute = "/update/UpdatePasswordInfo/Update";
constexpr const char* kDeviceRoute = "/update/UpdateDeviceInfo/Update";

class PasswordItemTest : public UpdateItemsTest {
 protected:
  std::shared_ptr<UpdatePasswordViewController> open() {
    if (!startUpdate()) return nullptr;
    return pushItem(
        std::make_shared<UpdatePasswordViewController>(std::string("UpdatePasswordViewController"), frameworkBundle()));
  }
  static std::string errorUnder(const std::weak_ptr<CustomTextField>& field) {
    auto shown = field.lock();
    return shown ? shown->errorLabel->text.value_or("") : "<no field>";
  }
};

TEST_P(PasswordItemTest, ThePairFollowsTheLatestPasswordAndAnAcceptedChangeEndsTheFlow) {
  auto screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->createPasswordLbl.lock()->text, localized("updatePassword"));
  EXPECT_EQ(screen->passwordTF.lock()->placeholder, localized("newPassword"));

  // Nothing typed: the password rule speaks, the retype field (equal to the empty password) does not.
  tap("submitButton");
  EXPECT_EQ(errorUnder(screen->passwordTF), localized("invalid_password"));
  EXPECT_EQ(errorUnder(screen->reTypePasswordTF), "");

  type("passwordTF", "Secret1!");
  type("reTypePasswordTF", "Secret1!");
  EXPECT_EQ(errorUnder(screen->reTypePasswordTF), "");
  // The password changes after the copy: the copy is wrong at once, and submit sends nothing.
  type("passwordTF", "x");
  EXPECT_EQ(errorUnder(screen->reTypePasswordTF), localized("invalid_confirm_password"));
  tap("submitButton");
  EXPECT_EQ(sentTo(kPasswordRoute), 0);
  // Back to the copy's text by editing the password: the copy's message clears untouched.
  ASSERT_TRUE(screen->passwordTF.lock()->deleteBackward());
  pump();
  EXPECT_EQ(errorUnder(screen->reTypePasswordTF), "");

  tap("submitButton");
  finishOnUpdateSuccess();
  EXPECT_EQ(lastBody(kPasswordRoute), (Json{{"newPassword", "Secret1!"}, {"confirmedPassword", "Secret1!"}}));
  EXPECT_EQ(sentTo(kPasswordRoute), 1);
}

TEST_P(PasswordItemTest, APasswordBreakingARuleIsNamedUnderItsFieldAndNeverSent) {
  struct Case {
    std::string typed;
    const char* key;
  };
  const Case cases[] = {
      {"Ab1!x", "minimum_invalid_password"}, {"Ab1!" + std::string(125, 'x'), "maximum_invalid_password"},
      {"secret1!", "errorMissingUppercase"}, {"SECRET1!", "errorMissingLowercase"},
      {"Secret!!", "errorMissingNumber"},    {"Secret1 x", "errorMissingSymbol"}};
  auto screen = open();
  ASSERT_TRUE(screen);
  for (const auto& c : cases) {
    for (const auto& weak : {screen->passwordTF, screen->reTypePasswordTF}) {
      auto field = weak.lock();
      if (!field->isFirstResponder()) {
        ASSERT_TRUE(field->tap());
      }
      while (!field->text.empty()) ASSERT_TRUE(field->deleteBackward());
      pump();
      type(field->accessibilityIdentifier, c.typed);
    }
    tap("submitButton");
    EXPECT_EQ(errorUnder(screen->passwordTF), localized(c.key)) << c.typed;
  }
  EXPECT_EQ(sentTo(kPasswordRoute), 0);
}

TEST_P(PasswordItemTest, ARefusalLeavesTheFormAsTypedAndAnEndedSessionReportsTheFailure) {
  useScenario(R"({"routes": {"/update/UpdatePasswordInfo/Update": {"replies": [
      {"status": 400, "body": {"message": "The password was used before"}},
      {"raw": "not json", "contentType": "text/plain"},
      {"status": 401, "body": {"message": "Session expired"}}]}}})");
  auto screen = open();
  ASSERT_TRUE(screen);
  type("passwordTF", "Secret1!");
  type("reTypePasswordTF", "Secret1!");

  tap("submitButton");
  auto shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "The password was used before");
  tapFirst(shown);
  ASSERT_EQ(waitForScreen<UpdatePasswordViewController>(), screen);
  EXPECT_EQ(screen->passwordTF.lock()->text, "Secret1!");

  // A reply that does not decode still ends with a word.
  tap("submitButton");
  shown = waitForPopup();
  EXPECT_EQ(localized(shown->bodyText), localized("unExpectedError"));
  tapFirst(shown);
  ASSERT_EQ(waitForScreen<UpdatePasswordViewController>(), screen);

  tap("submitButton");
  shown = waitForPopup();
  EXPECT_EQ(shown->firstButtonTitle, localized("exit"));
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return !frameworkShown(); }));
  // Each error popup tells the host its message; the ended session's is the last.
  ASSERT_EQ(host_->failures.size(), 3u);
  EXPECT_EQ(host_->failures.back().errorMessage(), "Session expired");
  EXPECT_TRUE(host_->successes.empty());
  EXPECT_EQ(sentTo(kPasswordRoute), 3);
}

TEST_P(PasswordItemTest, TapsWhileTheChangeIsInFlightSendNothingMore) {
  useScenario(R"({"routes": {"/update/UpdatePasswordInfo/Update": {"delayMs": 300, "body": {}}}})");
  auto screen = open();
  ASSERT_TRUE(screen);
  type("passwordTF", "Secret1!");
  type("reTypePasswordTF", "Secret1!");
  ASSERT_TRUE(screen->submitButton.lock()->tap());
  ASSERT_TRUE(screen->submitButton.lock()->tap());
  finishOnUpdateSuccess();
  EXPECT_EQ(sentTo(kPasswordRoute), 1);
}

INSTANTIATE_TEST_SUITE_P(Environments, PasswordItemTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

class DeviceItemTest : public UpdateItemsTest {
 protected:
  std::shared_ptr<UpdateDeviceUDIDViewController> open() {
    if (!startUpdate()) return nullptr;
    navigation_->pushViewController(std::make_shared<UpdateDeviceUDIDViewController>(
                                        std::string("UpdateDeviceUDIDViewController"), frameworkBundle()),
                                    true);
    pump();
    return std::dynamic_pointer_cast<UpdateDeviceUDIDViewController>(navigation_->topViewController());
  }
  static Json expectedBody() {
    auto vendor = platform::device::UIDevice::current().identifierForVendor();
    return Json{{"deviceModel", UIDeviceModel::modelName()},
                {"manufacturerName", "iOS"},
                {"imei", vendor ? vendor->uuidString() : std::string()}};
  }
};

TEST_P(DeviceItemTest, LoadingSendsTheDeviceOnceAndSuccessEndsTheFlow) {
  auto screen = open();
  ASSERT_TRUE(screen);
  // Its picture fills the frame (the forget flow's device screen keeps the picture's proportions).
  const auto& shown = screen->view()->subviews();
  auto picture = std::ranges::find(shown, std::string("imageView"), &platform::ui::UIView::accessibilityIdentifier);
  ASSERT_NE(picture, shown.end());
  EXPECT_EQ((*picture)->contentMode, platform::ui::UIViewContentMode::scaleToFill);
  finishOnUpdateSuccess();
  EXPECT_TRUE(host_->failures.empty());
  EXPECT_EQ(sentTo(kDeviceRoute), 1);
  EXPECT_EQ(lastBody(kDeviceRoute), expectedBody());
  EXPECT_FALSE(expectedBody()["imei"].get<std::string>().empty());
}

TEST_P(DeviceItemTest, AFailureOffersRetryWithTheSameValuesOrCancelBackToTheList) {
  useScenario(R"({"routes": {"/update/UpdateDeviceInfo/Update": {"replies": [
      {"status": 400, "body": {"message": "This device belongs to another applicant"}},
      {"status": 401, "body": {"message": "Session expired"}},
      {"body": {}}]}}})");
  ASSERT_TRUE(open());
  auto shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "This device belongs to another applicant");
  EXPECT_EQ(shown->firstButtonTitle, localized("retry"));
  EXPECT_EQ(shown->secondButtonTitle, localized("cancel"));
  tapFirst(shown);
  // Even an ended session is offered the same choice here; a retry then succeeds.
  shown = waitForPopup();
  EXPECT_EQ(shown->firstButtonTitle, localized("retry"));
  tapFirst(shown);
  finishOnUpdateSuccess();
  EXPECT_EQ(sentTo(kDeviceRoute), 3);
  for (const auto& request : gateway_->requests()) {
    if (request.route == kDeviceRoute) {
      EXPECT_EQ(Json::parse(request.body), expectedBody());
    }
  }
}

TEST_P(DeviceItemTest, CancelReturnsToTheListAndTheHostHearsNothing) {
  useScenario(R"({"routes": {"/update/UpdateDeviceInfo/Update": {"raw": "not json", "contentType": "text/plain"}}})");
  ASSERT_TRUE(open());
  auto shown = waitForPopup();
  // A plain reply that does not decode fails without a message of its own; the encrypted wire
  // already refuses it as "unExpectedError".
  EXPECT_EQ(localized(shown->bodyText), staging() ? localized("unExpectedError") : texts::authenticationFailed());
  EXPECT_EQ(shown->secondButtonTitle, localized("cancel"));
  tapSecond(shown);
  EXPECT_TRUE(waitForScreen<UpdateFeatureStepsViewController>());
  EXPECT_TRUE(host_->successes.empty());
  EXPECT_TRUE(host_->failures.empty());
  EXPECT_EQ(sentTo(kDeviceRoute), 1);
}

INSTANTIATE_TEST_SUITE_P(Environments, DeviceItemTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing
