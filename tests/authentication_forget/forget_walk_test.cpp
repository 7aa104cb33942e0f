// The forget roads as an applicant walks them, in the local and the staging environment: from the
// steps list through the identity check and the second check to the forget success popup and back
// to the list, with the requests, their bodies and the token each carries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/flows/authentication_forget/custom_forget_cell.h"
#include "TalvexFramework/flows/authentication_forget/forget_device_udid_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_email_code_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_location_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_national_id_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_password_check_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_password_view_controller.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "authentication_forget/forget_walk_support.h"
#include "platform/device/device.h"
#include "platform/ui/hit_testing.h"

namespace talvex::testing {
namespace {

using Json = nlohmann::json;

// Fixture whose helpers walk one card from the steps list through the identity check and back to
// the list. Every test here runs once per environment, as instantiated at the bottom.
class ForgetRoadTest : public ForgetWalkTest {
 protected:
  // Every forget request carried the session token, never the step token.
  void expectSessionTokenOnForgetCalls() {
    // The first token the gateway issued is taken as the session token. With none issued, the
    // assertion stops the helper before front() is read.
    const auto issued = gateway_->issuedTokens();
    ASSERT_FALSE(issued.empty());
    const std::string session = "Bearer " + issued.front();
    for (const auto& request : gateway_->requests()) {
      // Only the request that generates the session token is exempt. The step-token request and
      // every forget route must carry the session token, so a road that sent a step token instead
      // fails here.
      if (request.route.starts_with("/Auth/GenerateForgetSessionTokenForOrganization")) continue;
      // The route is streamed into the failure so the message names the offending request.
      EXPECT_EQ(request.header("Authorization"), session) << request.route;
    }
  }
  // The identity check for the card at `position`, with `number`.
  void passIdentityCheck(const std::shared_ptr<ForgetFeatureStepsViewController>& list, int position,
                         const std::string& number = "29901011234567") {
    // Every card is expected to open the national id screen first. The number is typed and
    // submitted before the step's own check appears.
    chooseCard(list, position);
    ASSERT_TRUE(waitForScreen<NationalIdForgetAuthenticationViewController>());
    type("nationalNumberTF", number);
    tap("submitBtn");
  }
  // Ends a step on its success popup ("exit") and checks the list is back as it was.
  void finishOnSuccessPopup(const std::shared_ptr<ForgetFeatureStepsViewController>& list) {
    // Waits for the popup, checks that it reports success and taps its first button. That tap must
    // bring back the very same list instance, not a new one.
    auto shown = waitForPopup();
    EXPECT_EQ(localized(shown->bodyText), localized("updatedSuccessfully"));
    tapFirst(shown);
    EXPECT_EQ(waitForScreen<ForgetFeatureStepsViewController>(), list);
    // Still five cards: finishing a step neither reloads nor changes the list.
    EXPECT_EQ(list->collectionView()->numberOfItems(), 5);
    // A finished step reports nothing to the host: both the success and the failure callbacks stay
    // empty.
    EXPECT_TRUE(host_->successes.empty());
    EXPECT_TRUE(host_->failures.empty());
  }
};

TEST_P(ForgetRoadTest, TheListShowsTheServersStepsAsCardsWithTheFifthSpanningTheGrid) {
  auto list = start();
  ASSERT_TRUE(list);
  auto grid = list->collectionView();
  // The gateway's steps reply yields five cards, in the order of the titles below.
  ASSERT_EQ(grid->numberOfItems(), 5);
  const std::vector<std::string> titles = {"forgetPasswordTitle", "forgetIMEITitle", "forgetLocationTitle",
                                           "forgetPhoneNumberTitle", "forgetEmailTitle"};
  for (int i = 0; i < 5; ++i) {
    auto cell = std::dynamic_pointer_cast<CustomForgetCell>(grid->cellForItem({0, i}));
    ASSERT_TRUE(cell);
    // Cells are identified by their grid position, from "CustomForgetCell.0" to
    // "CustomForgetCell.4".
    EXPECT_EQ(cell->accessibilityIdentifier, "CustomForgetCell." + std::to_string(i));
    EXPECT_EQ(cell->titleLabel->text, localized(titles[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(cell->iconImageView->image) << titles[static_cast<std::size_t>(i)];
  }
  const auto width = list->collectionViewContainer.lock()->frame().width();
  // For a 375-wide container, the first four cells are (375 - 48) / 2 = 163.5 wide. The fifth is
  // 375 - 32 = 343 wide but keeps the 163.5 height.
  EXPECT_DOUBLE_EQ(grid->cellForItem({0, 0})->frame().width(), (width - 48) / 2);
  EXPECT_DOUBLE_EQ(grid->cellForItem({0, 4})->frame().width(), width - 32);
  EXPECT_DOUBLE_EQ(grid->cellForItem({0, 4})->frame().height(), (width - 48) / 2);
  // When the label is absent the left side is nullopt, so the check fails instead of dereferencing
  // a null view.
  EXPECT_EQ(find("textLbl") ? std::dynamic_pointer_cast<platform::ui::UILabel>(find("textLbl"))->text : std::nullopt,
            localized("forgetText"));
  // Opening the list sends exactly two requests: the session token first, then the steps.
  EXPECT_EQ(routes(), (std::vector<std::string>{"POST /Auth/GenerateForgetSessionTokenForOrganization",
                                                "GET /forget/ForgetRequest/GetCurrentRequestSteps"}));
  expectSessionTokenOnForgetCalls();
}

TEST_P(ForgetRoadTest, PasswordRoadByEmailCodeEndsOnTheListWithNothingReported) {
  auto list = start();
  ASSERT_TRUE(list);
  // Card 0 is the password card; its road runs as step 8, as the Initialize route and the
  // step-token body below show.
  passIdentityCheck(list, 0);
  auto code = waitForScreen<EmailForgetAuthenticationViewController>();
  ASSERT_TRUE(code);
  EXPECT_EQ(code->userEmailLbl.lock()->text, "applicant@example.com");
  // The resend button starts disabled, since the countdown is already running when the screen
  // shows.
  EXPECT_FALSE(code->resendButton.lock()->isEnabled());
  // The form moves up while the keyboard shows and back when it goes.
  auto codeField = std::dynamic_pointer_cast<platform::ui::UITextField>(find("otpField"));
  ASSERT_TRUE(codeField && codeField->tap());
  // Focusing the code field lifts the scroll view by 30 points; resigning focus brings it back to
  // 0.
  EXPECT_TRUE(waitFor([&] { return code->scrollView.lock()->contentOffset().y == 30; }));
  ASSERT_TRUE(codeField->resignFirstResponder());
  EXPECT_TRUE(waitFor([&] { return code->scrollView.lock()->contentOffset().y == 0; }));
  // Typing all six digits moves on to the password screen with no button tap. The body check
  // further down expects the ASCII form "123456".
  type("otpField", "١٢٣٤٥٦");  // Eastern Arabic digits go out as ASCII
  auto change = waitForScreen<ForgetPasswordViewController>();
  ASSERT_TRUE(change);
  code->view()->endEditing(true);
  EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::UILabel>(find("createPasswordLbl"))->text,
            localized("updatePassword"));
  type("passwordTF", "Secret#2026");
  // The password screen lifts its form by the same 30 points once a field takes focus.
  EXPECT_TRUE(waitFor([&] { return change->scrollView.lock()->contentOffset().y == 30; }));
  type("reTypePasswordTF", "Secret#2026");
  tap("submitButton");
  // This road ends with two success popups: this one after the update, then the one
  // finishOnSuccessPopup waits for before the list returns.
  auto first = waitForPopup();
  EXPECT_EQ(localized(first->bodyText), localized("updatedSuccessfully"));
  tapFirst(first);
  finishOnSuccessPopup(list);

  // The full route order, including the default e-mail fetch before the code is sent and the
  // validation before the update.
  EXPECT_EQ(
      routes(),
      (std::vector<std::string>{
          "POST /Auth/GenerateForgetSessionTokenForOrganization", "GET /forget/ForgetRequest/GetCurrentRequestSteps",
          "POST /Auth/GenerateForgetRequestTokenForStep", "POST /forget/ForgetRequest/Initialize/8",
          "GET /forget/ForgetPasswordInfo/GetDefaultEmail", "POST /forget/ForgetPasswordInfo/SendEmailOTP",
          "POST /forget/ForgetPasswordInfo/ValidateEmailOTP", "POST /forget/ForgetPasswordInfo/Update"}));
  // The step-token request pairs the number typed at the identity check with the card's step.
  EXPECT_EQ(lastBody("/Auth/GenerateForgetRequestTokenForStep"),
            (Json{{"nationalIdOrPassportNumber", "29901011234567"}, {"step", 8}}));
  EXPECT_EQ(lastBody("/forget/ForgetPasswordInfo/ValidateEmailOTP"), (Json{{"otp", "123456"}}));
  EXPECT_EQ(lastBody("/forget/ForgetPasswordInfo/Update"),
            (Json{{"newPassword", "Secret#2026"}, {"confirmedPassword", "Secret#2026"}}));
  expectSessionTokenOnForgetCalls();
}

// The e-mail code's resend: locked while the countdown runs, open once it shows "0"; a resend
// fetches the default e-mail again (the label shows the new address) before it asks for a new code,
// and the countdown starts again.
TEST_P(ForgetRoadTest, AResendAfterTheCountdownFetchesTheEmailAgainAndRestartsTheCountdown) {
  // GetDefaultEmail answers its first and second calls with different addresses. So the label
  // changing to the second address proves that a second fetch happened.
  useScenario(R"({"routes": {"/forget/ForgetPasswordInfo/GetDefaultEmail": {"replies": [
      {"body": {"value": "first@example.com"}}, {"body": {"value": "second@example.com"}}]}}})");
  auto list = start();
  ASSERT_TRUE(list);
  passIdentityCheck(list, 0);
  auto code = waitForScreen<EmailForgetAuthenticationViewController>();
  ASSERT_TRUE(code);
  EXPECT_EQ(code->userEmailLbl.lock()->text, "first@example.com");
  auto resend = code->resendButton.lock();
  auto seconds = code->secondsLoadingView.lock()->secondsLbl();
  // True when no view covers the resend button for touches, so a tap would actually reach it.
  const std::function<bool()> reachable = [&] { return !platform::ui::touchBlocker(*resend).has_value(); };
  EXPECT_FALSE(resend->isEnabled());
  // The countdown is over when its label reads "0"; the button is expected to be enabled only
  // then.
  ASSERT_TRUE(waitFor([&] { return seconds->text == "0"; }));
  EXPECT_TRUE(resend->isEnabled());
  const auto countOf = [&](const std::string& route) { return std::ranges::count(routes(), route); };
  // Before any resend there was exactly one fetch and one code request.
  EXPECT_EQ(countOf("GET /forget/ForgetPasswordInfo/GetDefaultEmail"), 1);
  EXPECT_EQ(countOf("POST /forget/ForgetPasswordInfo/SendEmailOTP"), 1);

  // Waits until nothing covers the button, so the tap lands on it.
  ASSERT_TRUE(waitFor(reachable));
  ASSERT_TRUE(resend->tap());
  ASSERT_TRUE(waitFor([&] { return countOf("POST /forget/ForgetPasswordInfo/SendEmailOTP") == 2; }));
  ASSERT_TRUE(waitFor([&] { return code->userEmailLbl.lock()->text == "second@example.com"; }));
  EXPECT_EQ(countOf("GET /forget/ForgetPasswordInfo/GetDefaultEmail"), 2);
  const auto sent = routes();
  // Searching from the end finds the latest occurrence of each route. For a tail [..., GET
  // GetDefaultEmail, POST SendEmailOTP], the POST sits at reversed offset 0 and the GET at 1, so
  // asked < fetched means the code was asked for after the fetch.
  const auto fetched = std::ranges::find(sent.rbegin(), sent.rend(), "GET /forget/ForgetPasswordInfo/GetDefaultEmail");
  const auto asked = std::ranges::find(sent.rbegin(), sent.rend(), "POST /forget/ForgetPasswordInfo/SendEmailOTP");
  EXPECT_LT(asked, fetched) << "the e-mail is fetched before the code is asked for";
  // The countdown runs again, and a tap before it ends sends nothing.
  ASSERT_TRUE(waitFor([&] { return seconds->text != "0" && reachable(); }));
  resend->tap();
  // Lets queued work run before counting, so a request started by the tap would already be
  // recorded.
  pump();
  EXPECT_EQ(countOf("POST /forget/ForgetPasswordInfo/SendEmailOTP"), 2);
  EXPECT_EQ(countOf("GET /forget/ForgetPasswordInfo/GetDefaultEmail"), 2);
}

TEST_P(ForgetRoadTest, DeviceRoadSendsTheDeviceOnceAndReturnsToTheList) {
  auto list = start();
  ASSERT_TRUE(list);
  // Card 1 runs as step 5, and a passport-style number is accepted at the identity check.
  passIdentityCheck(list, 1, "A1234567");
  ASSERT_TRUE(waitForScreen<PasswordForgetAuthenticationViewController>());
  type("passwordTF", "my password");
  tap("submitBtn");
  ASSERT_TRUE(waitFor([&] {
    return std::dynamic_pointer_cast<ForgetDeviceUDIDViewController>(navigation_->topViewController()) != nullptr;
  }));
  // The device picture keeps its proportions (the update flow's device screen fills the frame).
  auto picture = find("imageView");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->contentMode, platform::ui::UIViewContentMode::scaleAspectFit);
  finishOnSuccessPopup(list);

  EXPECT_EQ(lastBody("/Auth/GenerateForgetRequestTokenForStep"),
            (Json{{"nationalIdOrPassportNumber", "A1234567"}, {"step", 5}}));
  EXPECT_EQ(lastBody("/forget/ForgetRequest/VerifyPassword"), (Json{{"password", "my password"}, {"updateStepId", 5}}));
  // The vendor identifier is what goes out as the "imei" field, and the manufacturer is sent as
  // "iOS".
  auto vendor = platform::device::UIDevice::current().identifierForVendor();
  ASSERT_TRUE(vendor);
  auto device = lastBody("/forget/ForgetDeviceInfo/Update");
  EXPECT_EQ(device["manufacturerName"], "iOS");
  EXPECT_EQ(device["imei"], vendor->uuidString());
  EXPECT_TRUE(device["deviceModel"].is_string());
  auto sent = routes();
  // One device update and one Initialize per road: the road sends neither twice.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "POST /forget/ForgetDeviceInfo/Update"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "POST /forget/ForgetRequest/Initialize/5"), 1);
  expectSessionTokenOnForgetCalls();

  // Another road from the same list, without a new steps request.
  passIdentityCheck(list, 1);
  EXPECT_TRUE(waitForScreen<PasswordForgetAuthenticationViewController>());
  sent = routes();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "GET /forget/ForgetRequest/GetCurrentRequestSteps"), 1);
}

TEST_P(ForgetRoadTest, LocationRoadSendsTheShownPositionOnceAndReturnsToTheList) {
  using platform::device::LocationService;
  using platform::device::LocationSetting;
  // The position is set before the list starts, so the location screen reads this coordinate.
  LocationService::set({.kind = LocationSetting::Kind::position, .coordinate = {30, 31.2357}});
  auto list = start();
  ASSERT_TRUE(list);
  // Walks card 2 (step 6) through the identity and password checks to the location screen. It is
  // used again after the first screen is released.
  auto toLocationScreen = [&] {
    passIdentityCheck(list, 2);
    EXPECT_TRUE(waitForScreen<PasswordForgetAuthenticationViewController>());
    type("passwordTF", "my password");
    tap("submitBtn");
    return waitForScreen<ForgetDeviceLocationViewController>();
  };
  // A missing label reads as "(not shown)", so a failed comparison still prints something
  // readable.
  auto label = [&](const char* id) {
    auto shown = std::dynamic_pointer_cast<platform::ui::UILabel>(find(id));
    return shown ? shown->text.value_or("") : std::string("(not shown)");
  };
  auto screen = toLocationScreen();
  auto title = [&] { return screen->startButton.lock()->currentTitle().value_or(""); };
  ASSERT_TRUE(screen);
  // The explaining state, every control under its field name.
  EXPECT_EQ(label("textLbl"), localized("getLocationText"));
  EXPECT_EQ(title(), localized("getLocationButtonText"));
  EXPECT_TRUE(find("deviceLocationImageView"));
  EXPECT_TRUE(screen->mapView.lock()->isHidden());
  EXPECT_TRUE(screen->settingsButton.lock()->isHidden());
  EXPECT_EQ(screen->settingsButton.lock()->accessibilityIdentifier, "settingsButton");
  EXPECT_EQ(screen->mapView.lock()->accessibilityIdentifier, "mapView");
  EXPECT_EQ(screen->loadingIndicator.lock()->accessibilityIdentifier, "loadingIndicator");
  // Location updates already run at best accuracy when the screen shows, before the start button
  // is tapped.
  EXPECT_EQ(screen->locationManager()->desiredAccuracy(), platform::device::kCLLocationAccuracyBest);
  EXPECT_TRUE(screen->locationManager()->isUpdatingLocation());

  // The button comes back already showing the position and saying what it now does (watched task
  // by task).
  ASSERT_TRUE(screen->startButton.lock()->tap());
  // The start button is hidden while the position is fetched; its return marks the end of that
  // work.
  ASSERT_TRUE(waitFor([&] { return !screen->startButton.lock()->isHidden(); }));
  EXPECT_FALSE(screen->mapView.lock()->isHidden());
  EXPECT_EQ(label("textLbl"), localized("locationSuccessText"));
  EXPECT_EQ(title(), localized("continue"));
  EXPECT_TRUE(screen->deviceLocationImageView.lock()->isHidden());
  // The map is centred on exactly the coordinate set at the top of the test.
  EXPECT_EQ(screen->mapView.lock()->region().center.latitude, 30);
  EXPECT_EQ(screen->mapView.lock()->region().center.longitude, 31.2357);

  // "Continue" sends the position shown; a second tap while it is on its way sends nothing more (the
  // gateway holds the reply so that it surely is).
  useScenario(R"({"routes": {"/forget/ForgetLocationInfo/Update": {"delayMs": 500, "body": {}}}})");
  tap("startButton");
  // A direct second call while the first update is still held; the count below stays at one.
  screen->continueClicked();
  finishOnSuccessPopup(list);

  EXPECT_EQ(lastBody("/Auth/GenerateForgetRequestTokenForStep"),
            (Json{{"nationalIdOrPassportNumber", "29901011234567"}, {"step", 6}}));
  EXPECT_EQ(lastBody("/forget/ForgetRequest/VerifyPassword"), (Json{{"password", "my password"}, {"updateStepId", 6}}));
  // The coordinates go out as strings, with 30 written as "30.0".
  EXPECT_EQ(lastBody("/forget/ForgetLocationInfo/Update"), (Json{{"latitude", "30.0"}, {"longitude", "31.2357"}}));
  auto sent = routes();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "POST /forget/ForgetLocationInfo/Update"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "POST /forget/ForgetRequest/Initialize/6"), 1);
  expectSessionTokenOnForgetCalls();

  // The screen went with its view model; opening the road again starts from the explaining state.
  std::weak_ptr<ForgetDeviceLocationViewController> gone = screen;
  std::weak_ptr<ForgetDeviceLocationViewModel> goneModel = screen->screenViewModel();
  // Dropping the test's own reference leaves only what the framework and the request still hold.
  screen.reset();
  // The request's hold on the view model is handed to the main queue once the request has ended on
  // the URL session's queue, which may be after the popup came.
  EXPECT_TRUE(waitFor([&] { return gone.expired() && goneModel.expired(); }))
      << "screen gone: " << gone.expired() << ", view model gone: " << goneModel.expired();
  // A different coordinate, with a negative latitude, shows that the new screen sends a fresh
  // position and not the first one.
  LocationService::set({.kind = LocationSetting::Kind::position, .coordinate = {-33.8688, 151.2093}});
  screen = toLocationScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(label("textLbl"), localized("getLocationText"));
  EXPECT_TRUE(screen->mapView.lock()->isHidden());
  EXPECT_EQ(title(), localized("getLocationButtonText"));
  tap("startButton");
  // The map and the button both showing means the position has arrived, so the next tap is the
  // continue.
  ASSERT_TRUE(waitFor([&] { return !screen->mapView.lock()->isHidden() && !screen->startButton.lock()->isHidden(); }));
  tap("startButton");
  finishOnSuccessPopup(list);
  EXPECT_EQ(lastBody("/forget/ForgetLocationInfo/Update"), (Json{{"latitude", "-33.8688"}, {"longitude", "151.2093"}}));
}

// Cards 3 and 4 pass both checks and then get a popup instead of a change screen.
TEST_P(ForgetRoadTest, PhoneAndEmailKindsSayTheChangeCannotBeMadeHereAndReturnToTheList) {
  auto list = start();
  ASSERT_TRUE(list);
  for (int position : {3, 4}) {
    passIdentityCheck(list, position);
    ASSERT_TRUE(waitForScreen<PasswordForgetAuthenticationViewController>());
    type("passwordTF", "my password");
    tap("submitBtn");
    auto shown = waitForPopup();
    // The popup carries the key itself; the next line makes sure that this key has a translation.
    EXPECT_EQ(shown->bodyText, "forgetChangeNotAvailable");
    EXPECT_NE(localized("forgetChangeNotAvailable"), "forgetChangeNotAvailable");
    tapFirst(shown);
    EXPECT_EQ(waitForScreen<ForgetFeatureStepsViewController>(), list);
    // For these two cards, the step id sent with the password equals the card's position.
    EXPECT_EQ(lastBody("/forget/ForgetRequest/VerifyPassword")["updateStepId"], position == 3 ? 3 : 4);
  }
  EXPECT_TRUE(host_->failures.empty());
  EXPECT_TRUE(host_->successes.empty());
}

// Exit on the list closes the framework and reports exactly one failure to the host, carrying the
// localized "closedByApplicant" message.
TEST_P(ForgetRoadTest, ExitOnTheListTellsTheHostTheApplicantClosedAndCloses) {
  auto list = start();
  ASSERT_TRUE(list);
  tap("exitButton");
  ASSERT_TRUE(waitFor([&] { return !frameworkShown(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), localized("closedByApplicant"));
}

// The Bool parameter runs every test twice, named "staging" for true and "local" for false.
INSTANTIATE_TEST_SUITE_P(Environments, ForgetRoadTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing
