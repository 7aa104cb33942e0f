// The fixture of the update mode's walks: the entry call in the update mode, the hub and its rows,
// each gate passed as an applicant passes it, and the end of a session. The item screens are
// stand-ins unless a test says `standIns = false` before the entry call.
#ifndef TESTS_UPDATE_UPDATE_WALK_SUPPORT_H_
#define TESTS_UPDATE_UPDATE_WALK_SUPPORT_H_

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/update/gates/face_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/otp_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/password_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/same_udid_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/gates/security_question_update_authentication_view_controller.h"
#include "TalvexFramework/flows/update/hub/update_step_table_view_cell.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "authentication_forget/authentication_walk_support.h"
#include "platform/device/device.h"
#include "platform/foundation/base64.h"
#include "platform/ui/storyboard.h"
#include "support/test_environment.h"

namespace talvex::testing {

using nlohmann::json;
using platform::device::AVAuthorizationStatus;
using platform::device::AVCaptureDevice;
using Type = TalvexUpdateTypes;
namespace demo = gateway::demo;

constexpr const char* kListRoute = "/update/UpdateRequest/GetCurrentRequestSteps";
constexpr const char* kMethodRoute = "/update/UpdateRequest/GetUpdateVerificationMethod";
constexpr const char* kPasswordRoute = "/update/PasswordUpdateAuthentication/VerifyPassword";
constexpr const char* kDeviceRoute = "/update/DeviceUpdateAuthentication/ValidateUpdatedDeviceInfo";
constexpr const char* kQuestionRoute = "/update/SecurityQuestionsUpdateAuthentication/GetSecurityQuestion";
constexpr const char* kAnswerRoute = "/update/SecurityQuestionsUpdateAuthentication/VerifySecurityQuestion";
constexpr const char* kFaceRoute = "/update/UserFaceUpdateAuthentication/CheckUserFace";
constexpr const char* kSendEmailRoute = "/update/EmailUpdateAuthentication/SendVerifyEmailOtp";
constexpr const char* kVerifyEmailRoute = "/update/EmailUpdateAuthentication/VerifyEmailOtp";
constexpr const char* kSendPhoneRoute = "/update/PhoneUpdateAuthentication/SendPhoneOtp";
constexpr const char* kVerifyPhoneRoute = "/update/PhoneUpdateAuthentication/VerifyPhoneOtp";

// The screen an item's gate opens, until the item screens are built.
class StandInItemScreen : public BaseViewController {
 public:
  explicit StandInItemScreen(Type item) : item(item) {}
  const Type item;
};

inline void registerStandIns() {
  const auto bundle = frameworkBundle();
  const std::pair<const char*, Type> scenes[] = {{kUpdateNationalIdStoryboardName, Type::nationalID},
                                                 {kUpdatePassportStoryboardName, Type::passport},
                                                 {kUpdateMobileVerificationStoryboardName, Type::phone},
                                                 {kUpdateEmailVerificationStoryboardName, Type::email}};
  for (const auto& [storyboard, item] : scenes) {
    platform::ui::UIStoryboard::registerScene(storyboard, bundle.get(), updateTypeScreenName(item),
                                              [item] { return std::make_shared<StandInItemScreen>(item); });
  }
  for (Type item : {Type::device, Type::location, Type::securityQuestions, Type::password}) {
    registerUpdateNibScreen(updateTypeScreenName(item), [item] { return std::make_shared<StandInItemScreen>(item); });
  }
}

class UpdateWalkTest : public AuthenticationWalkTest {
 public:
  UpdateWalkTest() { AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatus::authorized); }

  // Calls the entry in the update mode for `items` and presents the framework.
  void startUpdate(std::optional<std::vector<Type>> items = std::nullopt) {
    TalvexInitModel model({.tenantId = "tenant",
                           .tenantSecret = "secret",
                           .talvexEnviroment = environment(),
                           .localizationCode = LocalizationEnum::en,
                           .talvexCallBack = host_,
                           .talvexMode = TalvexMode::update,
                           .applicantId = "applicant-1",
                           .updateSteps = std::move(items),
                           .isEgyptionNationalId = true});
    unregisterBundleFonts();  // see test_environment.h
    framework_ = std::dynamic_pointer_cast<platform::ui::UINavigationController>(
        Talvex::initViewController(std::move(model), presenter_));
    // The entry call registers the item screens; the stand-ins replace them.
    if (standIns) registerStandIns();
    presenter_->present(framework_, false);
    pump();
  }
  // Whether the items' screens are stand-ins (set before the entry call).
  bool standIns = true;
  void useRoutes(const json& routes) { useScenario(*gateway_, json{{"routes", routes}}.dump()); }

  // The hub once its list request has ended.
  std::shared_ptr<UpdateFeatureStepsViewController> hub() {
    auto shown = waitForScreen<UpdateFeatureStepsViewController>();
    // The list request has ended with a list, and the table shows it (before the request starts
    // there is no list and no row, which is not yet the hub to act on).
    if (shown) {
      EXPECT_TRUE(waitFor([&] {
        const auto steps = shown->screenViewModel()->updateSteps();
        return steps && !shown->screenViewModel()->isRequestInFlight() &&
               shown->stepsTableView.lock()->numberOfRows(0) == static_cast<int>(steps->size());
      }));
    }
    return shown;
  }
  // The hub beneath a popup that its list request brought (which may come before the hub settles).
  std::shared_ptr<UpdateFeatureStepsViewController> hubUnderPopup() {
    std::shared_ptr<UpdateFeatureStepsViewController> shown;
    EXPECT_TRUE(waitFor([&] {
      shown = std::dynamic_pointer_cast<UpdateFeatureStepsViewController>(framework_->topViewController());
      return shown && !framework_->transitionCoordinator() && !shown->screenViewModel()->isRequestInFlight();
    }));
    return shown;
  }
  // The titles of the hub's rows, as shown.
  static std::vector<std::string> rowTitles(UpdateFeatureStepsViewController& hub) {
    std::vector<std::string> titles;
    auto table = hub.stepsTableView.lock();
    for (int row = 0; row < table->numberOfRows(0); ++row) {
      auto cell = std::dynamic_pointer_cast<UpdateStepTableViewCell>(table->cellForRow({0, row}));
      titles.push_back(cell ? cell->textLbl.lock()->text.value_or("") : "?");
    }
    return titles;
  }
  // A tap on the row of `item`.
  void tapItem(UpdateFeatureStepsViewController& hub, Type item) {
    auto table = hub.stepsTableView.lock();
    for (int row = 0; row < table->numberOfRows(0); ++row) {
      auto cell = std::dynamic_pointer_cast<UpdateStepTableViewCell>(table->cellForRow({0, row}));
      if (cell && cell->text == updateTypeTitle(item)) {
        ASSERT_EQ(cell->accessibilityIdentifier, "UpdateStepTableViewCell." + std::to_string(row));
        ASSERT_TRUE(waitFor([&] { return reachable(cell); }));
        cell->tapAction();
        pump();
        return;
      }
    }
    std::string seen;
    for (int row = 0; row < table->numberOfRows(0); ++row) {
      auto cell = std::dynamic_pointer_cast<UpdateStepTableViewCell>(table->cellForRow({0, row}));
      seen += (cell ? cell->text.value_or("-") : std::string("null")) + ";";
    }
    FAIL() << "no row for the item; rows: " << seen;
  }
  // The item's stand-in screen is on top of the hub and the gate `Gate`.
  template <class Gate>
  void expectItemScreen(Type item) {
    auto shown = waitForScreen<StandInItemScreen>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->item, item);
    const auto stack = framework_->viewControllers();
    ASSERT_GE(stack.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<UpdateFeatureStepsViewController>(stack[stack.size() - 3]));
    auto gate = std::dynamic_pointer_cast<Gate>(stack[stack.size() - 2]);
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->updateStep, item);
    EXPECT_TRUE(host_->failures.empty());
  }
  // The popup shows `message` with "exit" alone, which reports `message` and closes the framework.
  void expectSessionEnds(const std::string& message) {
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bodyText, message);
    EXPECT_EQ(shown->firstButtonTitle, texts::exitText());
    EXPECT_FALSE(shown->hasCloseButton);
    tapFirst(shown);
    ASSERT_TRUE(waitFor([&] { return dismissed(); }));
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), message);
  }
  void enterPassword(const std::string& password) {
    auto gate = waitForScreen<PasswordUpdateAuthenticationViewController>();
    ASSERT_TRUE(gate);
    type(gate->passwordTF.lock(), password);
    tap(gate->submitButton);
  }
  void answerQuestion() {
    auto gate = waitForScreen<SecurityQuestionUpdateAuthenticationViewController>();
    ASSERT_TRUE(gate);
    ASSERT_TRUE(waitFor([&] { return gate->selectedQuestion().has_value(); }));
    EXPECT_EQ(gate->questionsTF.lock()->text, demo::kQuestion);
    type(gate->answerTF.lock(), demo::kAnswer);
    tap(gate->submitButton);
  }
  template <class Gate>
  void enterCode(const std::string& address) {
    auto gate = waitForScreen<Gate>();
    ASSERT_TRUE(gate);
    ASSERT_TRUE(waitFor([&] { return gate->addressLabel.lock()->text == address; }));
    type(gate->otpField(), demo::kOneTimeCode);
  }
  void captureFace() {
    auto gate = waitForScreen<FaceUpdateAuthenticationViewController>();
    ASSERT_TRUE(gate);
    auto capture = waitForCapture(gate);
    ASSERT_TRUE(capture);
    capture->captureButton()->tap();
    pump();
  }
};

}  // namespace talvex::testing

#endif  // TESTS_UPDATE_UPDATE_WALK_SUPPORT_H_
