// The phone step as an applicant walks it against the local gateway: the country picker, number
// validation, the confirmation, the code screen with its countdown and trial rule, the verified
// list with a further number, make-default and delete, and the hand-over to the next step.
#include <gtest/gtest.h>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/manage_mobile_numbers_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_otp_verification_view_controller.h"
#include "contact_credentials/contact_steps_test_support.h"
#include "platform/graphics/system_symbols.h"
#include "platform/ui/animation.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

class PhoneStepTest : public ContactStepsTest {
 protected:
  // The entry screen once its countries have come.
  std::shared_ptr<AddMobileNumberViewController> entryScreen() {
    auto screen = waitForScreen<AddMobileNumberViewController>();
    waitForLoaded(*screen);
    return screen;
  }
  // Types `number`, submits and confirms; the code screen that follows.
  std::shared_ptr<MobileOtpVerificationViewController> submitNumber(AddMobileNumberViewController& screen,
                                                                    const std::string& number) {
    type(screen.phoneNumberTF.lock(), number);
    EXPECT_TRUE(tap(screen.submitButton.lock()));
    auto confirm = waitForPopup();
    EXPECT_EQ(confirm->popupType, PopupType::warning);
    EXPECT_EQ(confirm->bodyText, "Are you sure you want to send the OTP to this number?\n " + number);
    tapFirst(confirm);
    return waitForScreen<MobileOtpVerificationViewController>();
  }
  // Types a code on the code screen.
  void typeCode(MobileOtpVerificationViewController& screen, const std::string& code) { type(screen.otpField(), code); }
  // The error popup's message, then closes it with its close control.
  std::string closeErrorPopup() {
    auto shown = waitForPopup();
    std::string body = shown->bodyText;
    advance(1);
    EXPECT_TRUE(tap(shown->closeButton.lock()));
    advance(1);
    return body;
  }
  static std::vector<std::pair<std::string, bool>> rowsOf(ManageMobileNumbersViewController& list) {
    std::vector<std::pair<std::string, bool>> rows;
    for (const auto& phone :
         std::static_pointer_cast<ManageMobilePhonesViewModel>(list.contactsViewModel())->phonesList()) {
      rows.emplace_back(phone.phoneNumber, phone.isDefault);
    }
    return rows;
  }
};

TEST_F(PhoneStepTest, AnApplicantVerifiesTwoNumbersManagesThemAndMovesToTheNextStep) {
  startSteps({StepType::phoneOtp, StepType::emailOtp});
  auto entry = entryScreen();
  // The gateway lists Egypt second: the country with code "20" is chosen wherever it stands.
  auto picker = entry->countryPicker.lock();
  EXPECT_EQ(picker->numberOfRows(0), 4);
  EXPECT_EQ(picker->selectedRow(0), 1);
  EXPECT_EQ(entry->countryCodeLbl.lock()->text, "+20");
  EXPECT_EQ(picker->titleOfRow(0, 0), (ui::NSAttributedString{"Saudi Arabia 966", primaryColor(), std::nullopt}));
  EXPECT_TRUE(entry->backImageButton.lock()->isHidden());
  // The system's chevrons: down for the country box, back (left in English) on the back button.
  for (const auto& [image, name] :
       {std::pair{entry->dropdownArrowImage.lock()->image, "chevron.down"},
        std::pair{entry->backImageButton.lock()->image(ui::UIControlState::normal), "chevron.left"}}) {
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->pixels(), platform::graphics::systemImage(name)->pixels()) << name;
    EXPECT_EQ(image->renderingMode(), platform::graphics::UIImageRenderingMode::alwaysTemplate) << name;
  }

  // The country box opens the picker to 200 points and closes it again, each over 2 seconds.
  ui::AnimationLog::reset();
  ASSERT_TRUE(tapView(entry->countryPickerView.lock()));
  EXPECT_EQ(entry->pickerViewHeightConstraint.lock()->constant(), 200);
  ASSERT_TRUE(tap(entry->pickerViewDoneButton.lock()));
  EXPECT_EQ(entry->pickerViewHeightConstraint.lock()->constant(), 0);
  ASSERT_EQ(ui::AnimationLog::recorded().size(), 2u);
  EXPECT_EQ(ui::AnimationLog::recorded()[1].duration, 2.0);

  // Saudi Arabia's own pattern holds; an invalid number shows its message and sends nothing.
  ASSERT_TRUE(picker->pickRow(0, 0));
  EXPECT_EQ(entry->countryCodeLbl.lock()->text, "+966");
  auto field = entry->phoneNumberTF.lock();
  type(field, "01098765432");
  EXPECT_EQ(field->errorLabel->text, "Invalid mobile number");
  ASSERT_TRUE(tap(entry->submitButton.lock()));
  pump();
  EXPECT_FALSE(popup());
  type(field, "");
  EXPECT_EQ(field->errorLabel->text, "Mobile number is required");

  // Back to Egypt: its "^01" pattern becomes the local one, which takes the number.
  ASSERT_TRUE(picker->pickRow(1, 0));
  auto code = submitNumber(*entry, "01098765432");
  EXPECT_EQ(bodiesOf("/onboarding/PhoneInfo"), (std::vector<json>{{{"code", "20"}, {"phoneNumber", "01098765432"}}}));
  EXPECT_EQ(countOf("/onboarding/PhoneInfo/SendOtp"), 1u);
  EXPECT_EQ(code->phoneNumberLbl.lock()->text, "01098765432");
  EXPECT_EQ(code->countryCode, "20");

  // The first-number variant: "Resend", locked until the countdown ends.
  auto resend = code->resendButton.lock();
  EXPECT_EQ(resend->title(ui::UIControlState::normal), "Resend");
  EXPECT_FALSE(resend->isEnabled());
  EXPECT_TRUE(code->resendLbl.lock()->isHidden());

  // A wrong code: the gateway's message, and the screen stays.
  typeCode(*code, "111111");
  EXPECT_EQ(closeErrorPopup(), "The code is not correct");
  EXPECT_EQ(code->otpViewModel()->traialsCount(), 1);
  EXPECT_EQ(navigation_->topViewController(), code);
  // An incomplete code is not submitted.
  typeCode(*code, "12");
  ASSERT_TRUE(tap(code->submitButton.lock()));
  pump();
  EXPECT_EQ(countOf("/onboarding/PhoneInfo/ValidateOTP"), 1u);

  // After 60 seconds a resend asks for a new code and locks itself until the new countdown ends.
  advanceSeconds(61);
  EXPECT_TRUE(code->canResend);
  ASSERT_TRUE(tap(resend));
  waitFor([&] { return countOf("/onboarding/PhoneInfo/SendOtp") == 2; }, "the resend");
  waitForLoaded(*code);
  EXPECT_FALSE(code->canResend);
  EXPECT_FALSE(resend->isEnabled()) << "disabled until the countdown has ended again";
  EXPECT_FALSE(tap(resend));
  pump();
  EXPECT_EQ(countOf("/onboarding/PhoneInfo/SendOtp"), 2u);
  advanceSeconds(30);
  EXPECT_FALSE(code->canResend);
  advanceSeconds(31);
  EXPECT_TRUE(code->canResend);
  EXPECT_TRUE(resend->isEnabled());

  // The right code, typed in Eastern Arabic digits, is sent in ASCII digits and opens the list.
  typeCode(*code, "\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6");
  auto list = waitForScreen<ManageMobileNumbersViewController>();
  waitForLoaded(*list);
  EXPECT_EQ(bodiesOf("/onboarding/PhoneInfo/ValidateOTP").back(), (json{{"otp", "123456"}}));
  EXPECT_EQ(rowsOf(*list), (std::vector<std::pair<std::string, bool>>{{"01098765432", true}}));
  EXPECT_EQ(list->phonesTableView.lock()->numberOfRows(0), 1);
  EXPECT_FALSE(list->addPhoneButton.lock()->isHidden());

  // A further number: the entry screen with its back button, then the "Skip" variant of the code screen.
  ASSERT_TRUE(tap(list->addPhoneButton.lock()));
  auto again = entryScreen();
  EXPECT_TRUE(again->isAddAnotherPhone);
  EXPECT_FALSE(again->backImageButton.lock()->isHidden());
  auto secondCode = submitNumber(*again, "01112223334");
  EXPECT_EQ(secondCode->resendButton.lock()->title(ui::UIControlState::normal), "Skip");
  EXPECT_TRUE(secondCode->resendButton.lock()->isEnabled());
  typeCode(*secondCode, "123456");
  auto secondList = waitForScreen<ManageMobileNumbersViewController>();
  waitForLoaded(*secondList);
  EXPECT_EQ(rowsOf(*secondList),
            (std::vector<std::pair<std::string, bool>>{{"01098765432", true}, {"01112223334", false}}));

  // Make the second number the default: no confirmation, and the list is loaded again.
  auto table = secondList->phonesTableView.lock();
  auto second = std::dynamic_pointer_cast<UserDataItemView>(table->cellForRow({0, 1}));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->accessibilityIdentifier, "UserDataItemView.1");
  ASSERT_TRUE(tap(second->makeDefaultButton.lock()));
  waitFor([&] { return rowsOf(*secondList).size() == 2 && rowsOf(*secondList)[1].second; }, "the new default");
  waitForLoaded(*secondList);
  EXPECT_EQ(bodiesOf("/onboarding/PhoneInfo/SetDefault"), (std::vector<json>{{{"phoneNumber", "01112223334"}}}));

  // Delete the first one after its confirmation.
  auto first = std::dynamic_pointer_cast<UserDataItemView>(table->cellForRow({0, 0}));
  ASSERT_TRUE(first);
  first->deleteAction();
  auto confirm = waitForPopup();
  EXPECT_EQ(confirm->bodyText, "Are you sure you want to delete the phone");
  EXPECT_EQ(countOf("/onboarding/PhoneInfo/Delete"), 0u);
  tapFirst(confirm);
  waitFor([&] { return rowsOf(*secondList).size() == 1; }, "the shorter list");
  waitForLoaded(*secondList);
  EXPECT_EQ(rowsOf(*secondList), (std::vector<std::pair<std::string, bool>>{{"01112223334", true}}));

  // Approve: the engine moves on to the e-mail step.
  ASSERT_TRUE(tap(secondList->approveButton.lock()));
  waitForScreen<AddEmailViewController>();
  EXPECT_EQ(countOf("/onboarding/PhoneInfo/Approve"), 1u);
}

TEST_F(PhoneStepTest, TheFifthFailedCheckOfAnyKindEndsTheSession) {
  useScenario(R"({"requireToken": false, "routes": {"/onboarding/PhoneInfo/ValidateOTP": {"replies": [
      {"status": 400, "body": {"message": "The code is not correct"}},
      {"status": 500},
      {"raw": "<html>not json</html>"},
      {"status": 400, "body": {"message": "The code is not correct"}}]}}})");
  startSteps({StepType::phoneOtp});
  auto code = submitNumber(*entryScreen(), "01098765432");
  // Every failure counts, whatever its cause; each of the first four is shown as it is.
  const std::vector<std::string> shown = {"The code is not correct", "unExpectedError", "unExpectedError",
                                          "The code is not correct"};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    typeCode(*code, i % 2 ? "222222" : "111111");
    EXPECT_EQ(closeErrorPopup(), shown[i]) << "check " << i + 1;
  }
  EXPECT_EQ(code->otpViewModel()->traialsCount(), 4);
  typeCode(*code, "333333");
  auto last = waitForPopup();
  EXPECT_EQ(last->bodyText, "exceededTraialsLimit");
  EXPECT_FALSE(last->hasCloseButton);
  EXPECT_FALSE(last->secondButtonAction);
  tapFirst(last);
  waitFor([&] { return !frameworkShown(); }, "the framework's dismissal");
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "exceededTraialsLimit");
}

// A code completed while the check of the previous one runs is not checked at once, but it is
// kept: the next "Confirm and continue" sends what the applicant typed last.
TEST_F(PhoneStepTest, ACodeCompletedWhileACheckRunsIsKeptForTheNextSubmit) {
  startSteps({StepType::phoneOtp});
  auto code = submitNumber(*entryScreen(), "01098765432");
  useScenario(R"({"requireToken": false, "routes": {"/onboarding/PhoneInfo/ValidateOTP":
      {"delayMs": 3000, "status": 400, "body": {"message": "The code is not correct"}}}})");
  typeCode(*code, "111111");
  ASSERT_TRUE(code->otpViewModel()->isRequestInFlight());
  typeCode(*code, "\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6");
  ASSERT_TRUE(code->otpViewModel()->isRequestInFlight()) << "the second code must arrive while the first is checked";
  EXPECT_EQ(closeErrorPopup(), "The code is not correct");
  EXPECT_EQ(countOf("/onboarding/PhoneInfo/ValidateOTP"), 1u) << "the code completed in flight is not sent by itself";
  useScenario(R"({"requireToken": false, "routes": {"/onboarding/PhoneInfo/ValidateOTP": {"body": {}}}})");
  ASSERT_TRUE(tap(code->submitButton.lock()));
  waitForScreen<ManageMobileNumbersViewController>();
  EXPECT_EQ(bodiesOf("/onboarding/PhoneInfo/ValidateOTP"),
            (std::vector<json>{{{"otp", "111111"}}, {{"otp", "123456"}}}));
  EXPECT_EQ(code->otpViewModel()->traialsCount(), 1);
}

// A resend that fails is shown, and offered again at once (its countdown has ended); in the
// further-number variant "skip" comes back with it. Neither control is usable while a resend runs.
TEST_F(PhoneStepTest, AFailedResendIsOfferedAgainOnceTheCountdownHasEnded) {
  startSteps({StepType::phoneOtp});
  auto code = submitNumber(*entryScreen(), "01098765432");
  useScenario(R"({"requireToken": false, "routes": {"/onboarding/PhoneInfo/SendOtp":
      {"status": 400, "body": {"message": "The code could not be sent"}}}})");
  auto resend = code->resendButton.lock();
  advanceSeconds(61);
  ASSERT_TRUE(resend->isEnabled());
  ASSERT_TRUE(tap(resend));
  EXPECT_FALSE(resend->isEnabled());
  EXPECT_EQ(closeErrorPopup(), "The code could not be sent");
  waitFor([&] { return code->canResend && resend->isEnabled(); }, "the resend offered again");
  useScenario(R"({"requireToken": false})");
  ASSERT_TRUE(tap(resend));
  waitFor([&] { return countOf("/onboarding/PhoneInfo/SendOtp") >= 3; }, "the second resend");
  waitForLoaded(*code);
  EXPECT_FALSE(resend->isEnabled()) << "a new countdown runs";
  EXPECT_FALSE(code->canResend);

  // The further-number variant: the resend control hides and "skip" is disabled while the resend
  // runs; after its failure both are back.
  useScenario(R"({"requireToken": false, "routes": {"/onboarding/PhoneInfo/SendOtp":
      {"status": 400, "body": {"message": "The code could not be sent"}}}})");
  auto further = std::dynamic_pointer_cast<MobileOtpVerificationViewController>(
      mobileVerificationStoryboard()->instantiateViewController("MobileOtpVerificationViewController"));
  ASSERT_TRUE(further);
  further->isAddAnotherPhone = true;
  pushScreen(further);
  advanceSeconds(61);
  auto control = further->resendLbl.lock();
  auto skip = further->resendButton.lock();
  ASSERT_FALSE(control->isHidden());
  ASSERT_TRUE(tap(control));
  EXPECT_FALSE(skip->isEnabled());
  EXPECT_TRUE(control->isHidden());
  EXPECT_EQ(closeErrorPopup(), "The code could not be sent");
  waitFor([&] { return further->canResend && skip->isEnabled() && !control->isHidden(); },
          "the resend and skip offered again");
}

TEST_F(PhoneStepTest, CountryListFailuresOfferAnotherTryAndAnEmptyListSelectsNoCountry) {
  // A failed lookup keeps the error popup; the country box then looks the countries up again.
  useScenario(R"({"requireToken": false, "routes": {"/Lookups/Countries": {"status": 500}}})");
  startSteps({StepType::phoneOtp});
  // The lookup may fail before the push ends, so the popup is awaited rather than a bare screen.
  auto failed = waitForPopup();
  auto entry = std::dynamic_pointer_cast<AddMobileNumberViewController>(navigation_->topViewController());
  ASSERT_TRUE(entry);
  EXPECT_EQ(failed->bodyText, "unExpectedError");
  EXPECT_TRUE(failed->hasCloseButton);
  advance(1);
  ASSERT_TRUE(tap(failed->closeButton.lock()));
  advance(1);
  waitFor([&] { return entry->countryCodeLbl.lock()->text == "Retry"; }, "the retry offer");
  // Without countries, typing validates nothing and submit shows nothing.
  type(entry->phoneNumberTF.lock(), "1");
  EXPECT_EQ(entry->phoneNumberTF.lock()->errorLabel->text, "");
  useScenario(R"({"requireToken": false})");
  ASSERT_TRUE(tapView(entry->countryPickerView.lock()));
  // A number typed right after the retry, before the countries come: the first submit checks it.
  type(entry->phoneNumberTF.lock(), "01098765432");
  waitFor([&] { return entry->countryCodeLbl.lock()->text == "+20"; }, "the countries");
  EXPECT_EQ(countOf("/Lookups/Countries"), 2u);
  waitFor([&] { return entry->activityIndicatorView()->superview() == nullptr; }, "the loader's end");
  ASSERT_TRUE(tap(entry->submitButton.lock()));
  auto confirm = waitForPopup();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->bodyText, "Are you sure you want to send the OTP to this number?\n 01098765432");
  tapSecond(confirm);
  waitFor([&] { return popup() == nullptr; }, "the popup's close");

  // An empty list, then one that does not decode: no country, and "unExpectedError" with retry
  // and exit; exit reports the failure and closes the framework.
  for (const char* reply : {R"({"body": []})", R"({"raw": "not json"})"}) {
    SCOPED_TRACE(reply);
    useScenario(std::string(R"({"requireToken": false, "routes": {"/Lookups/Countries": )") + reply + "}}");
    auto screen = std::dynamic_pointer_cast<AddMobileNumberViewController>(
        mobileVerificationStoryboard()->instantiateViewController("MobileNumberViewController"));
    pushScreen(screen);
    auto unusable = waitForPopup();
    EXPECT_EQ(unusable->bodyText, "unExpectedError");
    EXPECT_EQ(unusable->secondButtonTitle, "Exit");
    EXPECT_FALSE(unusable->hasCloseButton);
    EXPECT_EQ(screen->countryPicker.lock()->numberOfRows(0), 0);
    EXPECT_FALSE(screen->screenViewModel()->selectedCountry());
    if (std::string(reply).find("[]") != std::string::npos) {
      // Retry with a good list.
      useScenario(R"({"requireToken": false})");
      tapFirst(unusable);
      waitFor([&] { return screen->countryCodeLbl.lock()->text == "+20"; }, "the countries");
      continue;
    }
    tapSecond(unusable);
    waitFor([&] { return !frameworkShown(); }, "the framework's dismissal");
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), "unExpectedError");
  }
}

// The pattern in force after a country is chosen, as the field judges numbers.
TEST_F(PhoneStepTest, TheCountrysPatternDecidesWhichNumbersAreValid) {
  struct Case {
    std::optional<std::string> pattern;
    std::vector<std::pair<std::string, std::string>> numbers;  // number, message
  };
  const std::vector<Case> cases = {
      {"^01[0-2]{1}[0-9]{8}$",
       {{"01098765432", ""},
        {"0109876543", ""},
        {"11098765432", ""},
        {"010987654", "invalid_phone_number"},
        {"010987654321", "invalid_phone_number"},
        {"21098765432", "invalid_phone_number"}}},
      {"^0[0-9]{9}$", {{"0123456789", ""}, {"01234567890", "invalid_phone_number"}}},
      {"01[0-9]{9}", {{"01098765432", ""}, {"1098765432", "invalid_phone_number"}}},
      {"", {{"letters too", ""}, {"", "required_phone_number"}}},
      {std::nullopt, {{"x", ""}}},
      {"^(5[0-9]{8}$", {{"anything", ""}}},  // does not compile: as if there were none
  };
  startSteps({StepType::phoneOtp});
  auto entry = entryScreen();
  auto model = entry->screenViewModel();
  auto validator = model->phoneValidator();
  // Before any country, nine digits beginning with 1.
  AddMobileNumberViewModel fresh(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(fresh.phoneValidator()->validate("123456789"), "");
  EXPECT_EQ(fresh.phoneValidator()->validate("023456789"), "invalid_phone_number");
  platform::reactive::PassthroughSubject<AddMobileNumberViewModel::Input> input;
  platform::reactive::Cancellables cancellables;
  auto held = std::make_shared<AddMobileNumberViewModel>(nullptr, nullptr, nullptr, nullptr);
  held->transform(input.eraseToAnyPublisher(), cancellables);
  for (const auto& c : cases) {
    input.send(AddMobileNumberInput::CountryChanged{CountryModel{.code = "20", .phoneNumberRegex = c.pattern}});
    for (const auto& [number, message] : c.numbers) {
      EXPECT_EQ(held->phoneValidator()->validate(number), message) << c.pattern.value_or("<none>") << " " << number;
    }
  }
}

TEST_F(PhoneStepTest, TheAddButtonHidesAtExactlyFiveNumbersAndAListThatDoesNotDecodeChangesNothing) {
  auto numbers = [](int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i)
      list.push_back({{"phoneNumber", "0100000000" + std::to_string(i)}, {"isDefault", i == 0}});
    return list;
  };
  for (int count : {4, 5, 6}) {
    SCOPED_TRACE(count);
    useScenario(json{{"requireToken", false},
                     {"routes", {{"/onboarding/PhoneInfo/GetVerifiedPhones", {{"body", numbers(count)}}}}}}
                    .dump());
    if (!navigation_) {
      startSteps({StepType::phoneOtp});
      entryScreen();
    }
    auto list = std::dynamic_pointer_cast<ManageMobileNumbersViewController>(
        mobileVerificationStoryboard()->instantiateViewController("ManageMobileNumbersViewController"));
    pushScreen(list);
    // Settled once the list's request has ended too: the rows come before its end, and a tap
    // before it is ignored as a tap while the request runs.
    waitFor(
        [&] {
          return list->phonesTableView.lock()->numberOfRows(0) == count &&
                 !list->contactsViewModel()->isRequestInFlight();
        },
        "the list");
    EXPECT_EQ(list->addPhoneButton.lock()->isHidden(), count == 5);
  }
  // An element without "isDefault": the loader ends with "unExpectedError" and the list stays.
  useScenario(R"({"requireToken": false, "routes": {"/onboarding/PhoneInfo/GetVerifiedPhones":
      {"body": [{"phoneNumber": "0100"}]}}})");
  auto list = std::dynamic_pointer_cast<ManageMobileNumbersViewController>(navigation_->topViewController());
  list->approveButtonAction();  // the gateway refuses approval of an empty session list: a message, nothing else
  EXPECT_EQ(closeErrorPopup(), "Verify at least one phone number");
  ASSERT_TRUE(list);
  auto reload = std::static_pointer_cast<ManageMobilePhonesViewModel>(list->contactsViewModel());
  platform::reactive::PassthroughSubject<VerifiedContactsViewModel::Input> input;
  reload->transform(input.eraseToAnyPublisher(), list->cancellables);
  input.send(VerifiedContactsInput::GetItems{});
  EXPECT_EQ(closeErrorPopup(), "unExpectedError");
  EXPECT_EQ(list->phonesTableView.lock()->numberOfRows(0), 6);
}

}  // namespace
}  // namespace talvex::testing
