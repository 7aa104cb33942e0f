// The update items walked from the hub through the gate the gateway names to the item's end, in
// the local and the staging environment: the password, the device, and a new phone number or
// e-mail address added on its add screen and proved with its code; and the add screens' own rules
// and failures (the country list, the number and address checks, refused and undecodable replies).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/update/items/update_add_email_view_controller.h"
#include "TalvexFramework/flows/update/items/update_add_mobile_number_view_controller.h"
#include "TalvexFramework/flows/update/items/update_contact_list_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_device_udid_view_controller.h"
#include "TalvexFramework/flows/update/items/update_password_view_controller.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "update/update_items_support.h"

namespace talvex::testing {
namespace {

using Json = nlohmann::json;
using Type = TalvexUpdateTypes;

constexpr const char* kPhoneAdd = "/update/UpdatePhoneInfo/Add";
constexpr const char* kPhoneSend = "/update/UpdatePhoneInfo/SendOTP";
constexpr const char* kPhoneCheck = "/update/UpdatePhoneInfo/ValidateOTP";
constexpr const char* kEmailAdd = "/update/UpdateEmailInfo/Add";
constexpr const char* kEmailSend = "/update/UpdateEmailInfo/SendOTP";
constexpr const char* kEmailCheck = "/update/UpdateEmailInfo/ValidateOTP";
constexpr const char* kCountries = "/Lookups/Countries";

class UpdateItemWalkTest : public UpdateItemsTest {
 protected:
  static std::string errorUnder(const std::weak_ptr<CustomTextField>& field) {
    auto shown = field.lock();
    return shown ? shown->errorLabel->text.value_or("") : "<no field>";
  }
  // Clears `identifier` and types `text` into it.
  void retype(const std::string& identifier, const std::string& text) {
    auto field = std::dynamic_pointer_cast<platform::ui::UITextField>(find(identifier));
    ASSERT_TRUE(field);
    if (!field->isFirstResponder()) {
      ASSERT_TRUE(field->tap());
    }
    while (!field->text.empty()) ASSERT_TRUE(field->deleteBackward());
    pump();
    if (!text.empty()) type(identifier, text);
  }
  // The add-phone screen, reached from the list the phone gate opens.
  std::shared_ptr<UpdateAddMobileNumberViewController> openAddPhone() {
    if (!openThroughGate<UpdateManageMobileNumbersViewController>(Type::phone)) return nullptr;
    tap("approveButton");
    // The country list's answer, a popup among them, may come before the screen settles.
    std::shared_ptr<UpdateAddMobileNumberViewController> screen;
    EXPECT_TRUE(waitFor([&] {
      screen = std::dynamic_pointer_cast<UpdateAddMobileNumberViewController>(navigation_->topViewController());
      return screen && !navigation_->transitionCoordinator() && !screen->screenViewModel()->isRequestInFlight() &&
             !screen->activityIndicatorView()->superview();
    }));
    return screen;
  }
  std::shared_ptr<UpdateAddEmailViewController> openAddEmail() {
    if (!openThroughGate<UpdateManageEmailsViewController>(Type::email)) return nullptr;
    tap("addEmailButton");
    return waitForScreen<UpdateAddEmailViewController>();
  }
  // Types the code into the code screen on top; the sixth digit sends it.
  void enterCode(const std::string& code) {
    auto field = std::dynamic_pointer_cast<platform::ui::UITextField>(find("otpField"));
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->tap());
    ASSERT_TRUE(field->insertText(code));
    pump();
  }
};

TEST_P(UpdateItemWalkTest, PasswordBehindTheEmailCodeAcceptsOneHundredTwentyEightCharacters) {
  auto screen = openThroughGate<UpdatePasswordViewController>(Type::password);
  ASSERT_TRUE(screen);
  // The password rules' upper bound: 129 characters are refused, 128 go.
  const std::string longest = "Ab1!" + std::string(124, 'x');
  ASSERT_EQ(longest.size(), 128u);
  type("passwordTF", longest + "x");
  EXPECT_EQ(errorUnder(screen->passwordTF), localized("maximum_invalid_password"));
  ASSERT_TRUE(screen->passwordTF.lock()->deleteBackward());
  pump();
  EXPECT_EQ(errorUnder(screen->passwordTF), "");
  type("reTypePasswordTF", longest);
  tap("submitButton");
  finishOnUpdateSuccess();
  EXPECT_EQ(lastBody("/update/UpdatePasswordInfo/Update"),
            (Json{{"newPassword", longest}, {"confirmedPassword", longest}}));
  EXPECT_TRUE(host_->failures.empty());
}

TEST_P(UpdateItemWalkTest, DeviceBehindTheSameDeviceCheckIsSentOnLoad) {
  // The device goes as soon as its screen loads: the success popup may come before it settles.
  ASSERT_TRUE(passGate(Type::device));
  finishOnUpdateSuccess();
  expectGateBeneathTop();
  EXPECT_TRUE(std::dynamic_pointer_cast<UpdateDeviceUDIDViewController>(navigation_->topViewController()));
  EXPECT_EQ(sentTo("/update/DeviceUpdateAuthentication/ValidateUpdatedDeviceInfo"), 1);
  EXPECT_EQ(sentTo("/update/UpdateDeviceInfo/Update"), 1);
}

TEST_P(UpdateItemWalkTest, ANewNumberIsAddedCheckedWithItsCodeAndEndsTheFlow) {
  auto screen = openAddPhone();
  ASSERT_TRUE(screen);
  // Egypt (code "20", second in the gateway's list) is chosen; no message before a keystroke.
  EXPECT_EQ(screen->countryCodeLbl.lock()->text, "+20");
  EXPECT_EQ(errorUnder(screen->phoneNumberTF), "");
  EXPECT_TRUE(screen->backImageButton.lock()->isHidden());
  EXPECT_EQ(screen->exitButton.lock()->title(platform::ui::UIControlState::normal), localized("skip"));

  tap("submitButton");
  EXPECT_EQ(errorUnder(screen->phoneNumberTF), localized("required_phone_number"));
  type("phoneNumberTF", "01098765432");
  EXPECT_EQ(errorUnder(screen->phoneNumberTF), "");

  // Cancel sends nothing; confirm adds the number and sends its code.
  tap("submitButton");
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bodyText, localized("phoneOtpContentConfirmationMessage") + "\n 01098765432");
  tapSecond(shown);
  EXPECT_EQ(sentTo(kPhoneAdd), 0);
  tap("submitButton");
  tapFirst(waitForPopup());

  auto code = waitForScreen<UpdateMobileOtpVerificationViewController>();
  ASSERT_TRUE(code);
  EXPECT_EQ(lastBody(kPhoneAdd), (Json{{"code", "20"}, {"phoneNumber", "01098765432"}}));
  ASSERT_EQ(sentTo(kPhoneSend), 1);
  EXPECT_EQ(code->phoneNumberLbl.lock()->text, "+2001098765432");
  ASSERT_TRUE(code->requestId);
  enterCode("123456");
  finishOnUpdateSuccess();
  EXPECT_EQ(lastBody(kPhoneCheck), (Json{{"otp", "123456"}, {"id", *code->requestId}}));
  EXPECT_TRUE(host_->failures.empty());
}

TEST_P(UpdateItemWalkTest, TheCountrysPatternDecidesTheNumberAndFollowsTheCountryChosen) {
  useScenario(R"({"routes": {"/Lookups/Countries": {"body": [
      {"name": "Jordan", "code": "962", "phoneNumberRegex": "^(7[0-9]{8})$"},
      {"name": "Nowhere", "code": "999"},
      {"name": "Egypt", "code": "20", "phoneNumberRegex": "^01[0-2,5]{1}[0-9]{8}$"}]}}})");
  auto screen = openAddPhone();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->countryCodeLbl.lock()->text, "+20");
  struct Case {
    const char* number;
    bool valid;
  };
  // Egypt's "^01…" pattern stands for ten or eleven digits that begin with 0 or 1.
  for (const Case& c :
       {Case{"0123456789", true}, Case{"19876543210", true}, Case{"2123456789", false}, Case{"012345678901", false}}) {
    retype("phoneNumberTF", c.number);
    EXPECT_EQ(errorUnder(screen->phoneNumberTF), c.valid ? "" : localized("invalid_phone_number")) << c.number;
  }
  // Another country checks the typed number again at once; one without a pattern takes any number.
  auto picker = screen->countryPicker.lock();
  screen->didSelectRow(*picker, 0, 0);
  EXPECT_EQ(screen->countryCodeLbl.lock()->text, "+962");
  EXPECT_EQ(errorUnder(screen->phoneNumberTF), localized("invalid_phone_number"));
  screen->didSelectRow(*picker, 1, 0);
  EXPECT_EQ(errorUnder(screen->phoneNumberTF), "");
  // The country box opens and closes the picker.
  tap("countryPickerView");
  EXPECT_TRUE(waitFor([&] { return screen->pickerViewHeightConstraint.lock()->constant() == 200; }));
  tap("pickerViewDoneButton");
  EXPECT_TRUE(waitFor([&] { return screen->pickerViewHeightConstraint.lock()->constant() == 0; }));
}

TEST_P(UpdateItemWalkTest, CountryListsThatFailOrAreUnusableLeaveAWayOn) {
  useScenario(R"({"routes": {"/Lookups/Countries": {"replies": [
      {"status": 400, "body": {"message": "Countries are not available"}},
      {"body": []},
      {"body": [{"id": "one", "name": 5}]}]}}})");
  auto screen = openAddPhone();
  ASSERT_TRUE(screen);
  // A refused list: its message, then the box reads "Retry" and submit sends nothing.
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bodyText, "Countries are not available");
  tapFirst(shown);
  ASSERT_TRUE(waitForScreen<UpdateAddMobileNumberViewController>());
  EXPECT_TRUE(waitFor([&] { return screen->countryCodeLbl.lock()->text == texts::retry(); }));
  type("phoneNumberTF", "01098765432");
  tap("submitButton");
  EXPECT_EQ(errorUnder(screen->phoneNumberTF), "");
  EXPECT_EQ(sentTo(kPhoneAdd), 0);

  // The box looks again: an empty list, then one that does not decode, each with retry and exit.
  tap("countryPickerView");
  shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(localized(shown->bodyText), localized("unExpectedError"));
  EXPECT_EQ(shown->firstButtonTitle, texts::retry());
  tapFirst(shown);
  shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(localized(shown->bodyText), localized("unExpectedError"));
  EXPECT_EQ(sentTo(kCountries), 3);
  // Exit leaves the item for the update steps list; the host hears only the refused list's report.
  tapSecond(shown);
  EXPECT_TRUE(waitForScreen<UpdateFeatureStepsViewController>());
  EXPECT_EQ(host_->failures.size(), 1u);
  EXPECT_TRUE(frameworkShown());
}

// A number typed while the box reads "Retry" is checked once the countries come: the first submit
// asks for the confirmation.
TEST_P(UpdateItemWalkTest, ANumberTypedBeforeTheCountriesCameIsCheckedByTheFirstSubmit) {
  useScenario(R"({"routes": {"/Lookups/Countries": {"replies": [
      {"status": 400, "body": {"message": "Countries are not available"}},
      {"body": [{"name": "Egypt", "code": "20", "phoneNumberRegex": "^01[0-2,5]{1}[0-9]{8}$"}]}]}}})");
  auto screen = openAddPhone();
  ASSERT_TRUE(screen);
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  tapFirst(shown);
  ASSERT_TRUE(waitForScreen<UpdateAddMobileNumberViewController>());
  EXPECT_TRUE(waitFor([&] { return screen->countryCodeLbl.lock()->text == texts::retry(); }));
  type("phoneNumberTF", "01098765432");
  tap("countryPickerView");
  EXPECT_TRUE(waitFor([&] {
    return screen->countryCodeLbl.lock()->text == "+20" && !screen->screenViewModel()->isRequestInFlight() &&
           !screen->activityIndicatorView()->superview();
  }));
  tap("submitButton");
  shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bodyText, localized("phoneOtpContentConfirmationMessage") + "\n 01098765432");
  tapSecond(shown);
  EXPECT_EQ(sentTo(kPhoneAdd), 0);
}

TEST_P(UpdateItemWalkTest, RefusedAndUndecodableAddsKeepTheScreenAndSkipReturnsToTheList) {
  useScenario(R"({"routes": {
      "/update/UpdatePhoneInfo/Add": {"replies": [
          {"status": 400, "body": {"message": "This phone number is already registered"}},
          {"body": {"identifier": 7}},
          {"body": {"id": 7}}]},
      "/update/UpdatePhoneInfo/SendOTP": {"status": 400, "body": {"message": "No code could be sent"}}}})");
  auto screen = openAddPhone();
  ASSERT_TRUE(screen);
  type("phoneNumberTF", "01098765432");
  const char* expected[] = {"This phone number is already registered", "unExpectedError", "No code could be sent"};
  for (const char* message : expected) {
    tap("submitButton");
    tapFirst(waitForPopup());
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(localized(shown->bodyText), localized(message));
    tapFirst(shown);
    ASSERT_EQ(waitForScreen<UpdateAddMobileNumberViewController>(), screen);
  }
  EXPECT_EQ(sentTo(kPhoneAdd), 3);
  EXPECT_EQ(sentTo(kPhoneSend), 1);
  tap("exitButton");
  EXPECT_TRUE(waitForScreen<UpdateFeatureStepsViewController>());
  EXPECT_TRUE(host_->successes.empty());
}

TEST_P(UpdateItemWalkTest, ANewAddressIsCheckedAddedAndProvedWithItsCode) {
  auto screen = openAddEmail();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->emailTF.lock()->placeholder, localized("type_your_email"));
  tap("submitButton");
  EXPECT_EQ(errorUnder(screen->emailTF), localized("required_email"));
  for (const char* bad : {"new..mail@example.com", "new.example.com", "new@example.c"}) {
    retype("emailTF", bad);
    tap("submitButton");
    EXPECT_EQ(errorUnder(screen->emailTF), localized("invalid_email")) << bad;
  }
  EXPECT_EQ(sentTo(kEmailAdd), 0);

  retype("emailTF", "New.Mail+1@example.com");
  tap("submitButton");
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bodyText, localized("emailOtpContentConfirmationMessage") + "\n New.Mail+1@example.com");
  tapFirst(shown);
  auto code = waitForScreen<UpdateEmailOtpVerificationViewController>();
  ASSERT_TRUE(code);
  EXPECT_EQ(lastBody(kEmailAdd), (Json{{"email", "New.Mail+1@example.com"}}));
  EXPECT_EQ(code->emailLbl.lock()->text, "New.Mail+1@example.com");
  ASSERT_TRUE(code->requestId);
  EXPECT_EQ(sentTo(kEmailSend), 1);
  enterCode("123456");
  finishOnUpdateSuccess();
  EXPECT_EQ(lastBody(kEmailCheck), (Json{{"otp", "123456"}, {"id", *code->requestId}}));
}

TEST_P(UpdateItemWalkTest, AnAddressRefusedOrWithoutAnIdIsToldAndTheSessionEndsOnAuthError) {
  useScenario(R"({"routes": {"/update/UpdateEmailInfo/Add": {"replies": [
      {"status": 400, "body": {"message": "This e-mail address is already registered"}},
      {"raw": "not json", "contentType": "text/plain"},
      {"status": 401, "body": {"message": "Session expired"}}]}}})");
  auto screen = openAddEmail();
  ASSERT_TRUE(screen);
  type("emailTF", "new@example.com");
  for (const char* message : {"This e-mail address is already registered", "unExpectedError"}) {
    tap("submitButton");
    tapFirst(waitForPopup());
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(localized(shown->bodyText), localized(message));
    tapFirst(shown);
    ASSERT_EQ(waitForScreen<UpdateAddEmailViewController>(), screen);
  }
  tap("submitButton");
  tapFirst(waitForPopup());
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bodyText, "Session expired");
  EXPECT_EQ(shown->firstButtonTitle, texts::exitText());
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return !frameworkShown(); }));
  EXPECT_EQ(host_->failures.back().errorMessage(), "Session expired");
  EXPECT_EQ(sentTo(kEmailSend), 0);
}

INSTANTIATE_TEST_SUITE_P(Environments, UpdateItemWalkTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing
