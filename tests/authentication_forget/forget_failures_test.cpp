// What the applicant sees when the gateway refuses a forget step or answers what cannot be read:
// the shipped refusal scenarios, an ended session, undecodable replies, and taps while a request is
// in flight.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/flows/authentication_forget/forget_email_code_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_location_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_national_id_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_password_check_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/forget_password_view_controller.h"
#include "authentication_forget/forget_walk_support.h"

namespace talvex::testing {
namespace {

// Reads forget/<name>.json from the scenarios directory; a missing or empty file gives empty text
// and a non-fatal failure naming the scenario, and the empty text is still returned.
std::string scenarioFile(const std::string& name) {
  std::ifstream in(std::string(TALVEX_GATEWAY_SCENARIOS_DIR) + "/forget/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

class ForgetFailureTest : public ForgetWalkTest {
 protected:
  // Each entry of routes() is compared whole, so callers pass method and path together, as "POST
  // /path"; the count is how many times that request was sent.
  long sent(const std::string& route) const {
    auto all = routes();
    return std::count(all.begin(), all.end(), route);
  }
  // From the list to the screen after the identity check of the card at `position`.
  void toSecondCheck(const std::shared_ptr<ForgetFeatureStepsViewController>& list, int position) {
    // The card position picks what follows the identity check: position 0 leads to the email code,
    // 1 to the password, and 2 to the password and then the location.
    chooseCard(list, position);
    ASSERT_TRUE(waitForScreen<NationalIdForgetAuthenticationViewController>());
    type("nationalNumberTF", "29901011234567");
    tap("submitBtn");
  }
};

// A refusal the applicant can answer: the server's message with "done" (which tells the host) and
// a close control; the screen stays and the same tap sends again.
enum class Refused { identity, password, newPassword };

// One refusal scenario: which screen is refused, the scenario file, the card to choose, the route
// the refused tap sends, and the message the gateway gives.
struct RefusalCase {
  Refused which;
  const char* scenario;
  int card;
  const char* route;
  const char* message;
};

class RefusalTest : public ForgetFailureTest {
 protected:
  // From the list to the refused tap; `again` taps the same control once more.
  void reach(const RefusalCase& c, bool again) {
    // The new-password screen names its button "submitButton"; the identity and password screens
    // name theirs "submitBtn".
    const char* button = c.which == Refused::newPassword ? "submitButton" : "submitBtn";
    // On the second pass the fields still hold what was typed, so only the tap is repeated.
    if (!again) {
      switch (c.which) {
        case Refused::identity:
          break;
        case Refused::password:
          ASSERT_TRUE(waitForScreen<PasswordForgetAuthenticationViewController>());
          type("passwordTF", "wrong one");
          break;
        // The code on the email screen leads to the new-password screen, where both fields get the
        // same password.
        case Refused::newPassword:
          ASSERT_TRUE(waitForScreen<EmailForgetAuthenticationViewController>());
          type("otpField", "123456");
          ASSERT_TRUE(waitForScreen<ForgetPasswordViewController>());
          type("passwordTF", "Secret#2026");
          type("reTypePasswordTF", "Secret#2026");
          break;
      }
    }
    tap(button);
  }

  void walk(const RefusalCase& c) {
    useScenario(scenarioFile(c.scenario));
    auto list = start();
    ASSERT_TRUE(list);
    // The identity refusal comes at the first check, so only the number is typed here and reach
    // taps submit; the other cases pass the identity check first.
    if (c.which == Refused::identity) {
      chooseCard(list, c.card);
      ASSERT_TRUE(waitForScreen<NationalIdForgetAuthenticationViewController>());
      type("nationalNumberTF", "29901011234567");
    } else {
      toSecondCheck(list, c.card);
    }
    reach(c, false);
    auto shown = waitForPopup();
    EXPECT_EQ(shown->bodyText, c.message);
    EXPECT_EQ(shown->firstButtonTitle, localized("done"));
    EXPECT_TRUE(shown->hasCloseButton);
    // Kept to prove that closing the popup leaves the applicant on the same screen.
    auto screenBefore = navigation_->topViewController();
    advance(1);
    ASSERT_TRUE(shown->closeButton.lock()->tap());
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), screenBefore);
    EXPECT_TRUE(host_->failures.empty()) << "the close control reports nothing";
    // One send so far; after the close control the same tap must send a second time.
    EXPECT_EQ(sent(std::string("POST ") + c.route), 1);
    reach(c, true);
    shown = waitForPopup();
    EXPECT_EQ(sent(std::string("POST ") + c.route), 2) << "the same tap sends again";
    // "done" reports the message to the host as the one failure, and still the framework stays
    // shown.
    tapFirst(shown);
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), c.message);
    EXPECT_TRUE(frameworkShown());
  }
};

TEST_P(RefusalTest, RefusalsShowTheServersMessageAndLetTheApplicantTryAgain) {
  // Cards 0 and 1 pick the email path or the password path after the identity check; the identity
  // refusal does not depend on the card.
  const RefusalCase cases[] = {
      {Refused::identity, "identity_refused", 0, "/Auth/GenerateForgetRequestTokenForStep",
       "No applicant has this number"},
      {Refused::password, "password_refused", 1, "/forget/ForgetRequest/VerifyPassword", "The password is not correct"},
      {Refused::newPassword, "new_password_refused", 0, "/forget/ForgetPasswordInfo/Update",
       "This password was used before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    walk(c);
    // A failed case stops the loop, so its screens are not walked into by the next case.
    if (HasFailure()) return;
    ASSERT_TRUE(closeFramework());
    // Requests and failures are cleared so each case's send counts and its single failure start
    // from zero.
    gateway_->clearRequests();
    host_->failures.clear();
  }
}

// A refused code, unlike the refusals above, offers exit alone; tapping it closes the framework
// and reports the message once.
TEST_P(ForgetFailureTest, ARefusedCodeEndsTheSessionWithTheServersMessage) {
  useScenario(scenarioFile("code_refused"));
  auto list = start();
  ASSERT_TRUE(list);
  toSecondCheck(list, 0);
  ASSERT_TRUE(waitForScreen<EmailForgetAuthenticationViewController>());
  type("otpField", "654321");
  auto shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "The code is not correct");
  EXPECT_EQ(shown->firstButtonTitle, localized("exit"));
  EXPECT_FALSE(shown->hasCloseButton);
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return !frameworkShown(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "The code is not correct");
}

// A resend whose address or code cannot be had is shown and offered again at once (its countdown
// has ended); the button is disabled while a resend runs or a new countdown counts.
TEST_P(ForgetFailureTest, AFailedResendIsOfferedAgainOnceTheCountdownHasEnded) {
  struct Case {
    const char* route;
    // Worked counts: when GetDefaultEmail fails, the failed resend never reaches SendEmailOTP, so
    // the first code and the last resend make 2; when SendEmailOTP fails, the failed resend
    // reaches it too, making 3.
    long codesAsked;  // at the end: the first, and each resend that reached the code request
  };
  const Case cases[] = {{"/forget/ForgetPasswordInfo/GetDefaultEmail", 2},
                        {"/forget/ForgetPasswordInfo/SendEmailOTP", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    // Dismisses the framework the previous case left open; clearRequests makes the SendEmailOTP
    // count start at zero.
    if (auto shown = presenter_->presentedViewController()) shown->dismiss(false);
    pump();
    gateway_->clearRequests();
    useScenario("{}");
    auto list = start();
    ASSERT_TRUE(list);
    toSecondCheck(list, 0);
    auto screen = waitForScreen<EmailForgetAuthenticationViewController>();
    ASSERT_TRUE(screen);
    auto resend = screen->resendButton.lock();
    // The failing route is set only after the first code's request has ended and resend is
    // allowed, so only the resend meets the failure.
    ASSERT_TRUE(waitFor([&] { return !screen->screenViewModel()->isRequestInFlight() && screen->canResend; }));
    EXPECT_TRUE(resend->isEnabled());
    useScenario(
        nlohmann::json{{"routes", {{c.route, {{"status", 400}, {"body", {{"message", "Mail service unavailable"}}}}}}}}
            .dump());
    ASSERT_TRUE(resend->tap());
    // The button turns off on the tap itself, before any reply.
    EXPECT_FALSE(resend->isEnabled());
    auto shown = waitForPopup();
    EXPECT_EQ(shown->bodyText, "Mail service unavailable");
    advance(1);
    ASSERT_TRUE(shown->closeButton.lock()->tap());
    advance(1);
    // Offered again as soon as the countdown that runs has ended (the first code may have restarted
    // it after the applicant could already resend).
    ASSERT_TRUE(waitFor([&] { return screen->canResend && resend->isEnabled(); }));
    // Back to the default replies, so this resend succeeds.
    useScenario("{}");
    ASSERT_TRUE(resend->tap());
    ASSERT_TRUE(waitFor([&] {
      return sent("POST /forget/ForgetPasswordInfo/SendEmailOTP") >= c.codesAsked &&
             !screen->screenViewModel()->isRequestInFlight();
    }));
    // A successful resend starts a new countdown, which turns the button off again.
    EXPECT_FALSE(resend->isEnabled()) << "a new countdown runs";
    EXPECT_FALSE(screen->canResend);
    EXPECT_TRUE(host_->failures.empty());
  }
}

// A refused device offers retry and cancel; retry sends the device again, and cancel returns to
// the same list object with no report to the host.
TEST_P(ForgetFailureTest, ARefusedDeviceOffersRetryAndCancelAndTellsTheHostNothing) {
  useScenario(scenarioFile("device_refused"));
  auto list = start();
  ASSERT_TRUE(list);
  toSecondCheck(list, 1);
  ASSERT_TRUE(waitForScreen<PasswordForgetAuthenticationViewController>());
  type("passwordTF", "my password");
  tap("submitBtn");
  auto shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "This device belongs to another applicant");
  EXPECT_EQ(shown->firstButtonTitle, localized("retry"));
  EXPECT_EQ(shown->secondButtonTitle, localized("cancel"));
  tapFirst(shown);
  shown = waitForPopup();
  EXPECT_EQ(sent("POST /forget/ForgetDeviceInfo/Update"), 2) << "retry sends the device again";
  tapSecond(shown);
  EXPECT_EQ(waitForScreen<ForgetFeatureStepsViewController>(), list);
  EXPECT_TRUE(host_->failures.empty());
  EXPECT_TRUE(frameworkShown());
}

TEST_P(ForgetFailureTest, AnEndedSessionOnTheDeviceScreenIsOfferedForRetryToo) {
  // Two replies in turn: first an ended session (401), then success, so the retry meets the
  // success.
  useScenario(R"({"routes": {"/forget/ForgetDeviceInfo/Update": {"replies": [
      {"status": 401, "body": {"message": "Session expired"}}, {"body": {}}]}}})");
  auto list = start();
  ASSERT_TRUE(list);
  toSecondCheck(list, 1);
  ASSERT_TRUE(waitForScreen<PasswordForgetAuthenticationViewController>());
  type("passwordTF", "my password");
  tap("submitBtn");
  auto shown = waitForPopup();
  EXPECT_EQ(shown->firstButtonTitle, localized("retry"));
  tapFirst(shown);
  shown = waitForPopup();
  // Both sides go through localized, so the check holds whether the popup holds the key or its
  // text.
  EXPECT_EQ(localized(shown->bodyText), localized("updatedSuccessfully"));
  tapFirst(shown);
  EXPECT_EQ(waitForScreen<ForgetFeatureStepsViewController>(), list);
  EXPECT_TRUE(host_->failures.empty());
}

// A reply that does not decode: the loader ends and "Something went wrong" is shown.
class UndecodableReplyTest : public ForgetFailureTest {
 protected:
  // The popup holds the raw key "unExpectedError", and the loader of the top screen has been taken
  // out of the view hierarchy.
  void expectSomethingWentWrong() {
    auto shown = waitForPopup();
    EXPECT_EQ(shown->bodyText, "unExpectedError");
    auto base = std::dynamic_pointer_cast<BaseViewController>(navigation_->topViewController());
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->activityIndicatorView()->superview()) << "the loader ends";
  }
};

TEST_P(UndecodableReplyTest, AStepsListWithAnElementThatIsNoObject) {
  // The second element is the number 1, not an object, so the whole list fails to decode.
  useScenario(R"({"routes": {"/forget/ForgetRequest/GetCurrentRequestSteps": {"body": [{"updateStepId": 8}, 1]}}})");
  // The framework is started here without start(), since no list screen comes; navigation_ is set
  // afterwards so popup() and the helpers see this framework.
  TalvexInitModel model({.tenantId = "tenant",
                         .tenantSecret = "secret",
                         .talvexEnviroment = staging() ? std::optional(TalvexEnviroment::staging) : std::nullopt,
                         .localizationCode = LocalizationEnum::en,
                         .talvexCallBack = host_,
                         .talvexMode = TalvexMode::forget,
                         .isEgyptionNationalId = true});
  auto framework = Talvex::initViewController(std::move(model), presenter_);
  presenter_->present(framework, false);
  pump();
  navigation_ = std::dynamic_pointer_cast<platform::ui::UINavigationController>(framework);
  expectSomethingWentWrong();
}

TEST_P(UndecodableReplyTest, ADefaultEmailWithoutItsValue) {
  useScenario(R"({"routes": {"/forget/ForgetPasswordInfo/GetDefaultEmail": {"body": {}}}})");
  auto list = start();
  ASSERT_TRUE(list);
  toSecondCheck(list, 0);
  expectSomethingWentWrong();
  // Without the address the code request is never sent.
  EXPECT_EQ(sent("POST /forget/ForgetPasswordInfo/SendEmailOTP"), 0) << "no code without the address";
}

TEST_P(ForgetFailureTest, ExpiredSessionOnTheListEndsTheFrameworkWithExit) {
  // An ended session on the list offers exit alone, and tapping it closes the framework with one
  // failure.
  useScenario(
      R"({"routes": {"/forget/ForgetRequest/GetCurrentRequestSteps": {"status": 401, "body": {"message": "Session expired"}}}})");
  TalvexInitModel model({.tenantId = "tenant",
                         .tenantSecret = "secret",
                         .talvexEnviroment = staging() ? std::optional(TalvexEnviroment::staging) : std::nullopt,
                         .localizationCode = LocalizationEnum::en,
                         .talvexCallBack = host_,
                         .talvexMode = TalvexMode::forget,
                         .isEgyptionNationalId = true});
  auto framework = Talvex::initViewController(std::move(model), presenter_);
  presenter_->present(framework, false);
  pump();
  navigation_ = std::dynamic_pointer_cast<platform::ui::UINavigationController>(framework);
  auto shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "Session expired");
  EXPECT_EQ(shown->firstButtonTitle, localized("exit"));
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return !frameworkShown(); }));
  EXPECT_EQ(host_->failures.size(), 1u);
}

TEST_P(ForgetFailureTest, FieldsRefuseWhatTheyMustAndTapsInFlightSendNothingMore) {
  // Each Initialize request waits 300 ms, which keeps the first submit in flight during the second
  // press.
  useScenario(R"({"routes": {"/forget/ForgetRequest/Initialize/*": {"delayMs": 300, "body": {}}}})");
  auto list = start();
  ASSERT_TRUE(list);
  chooseCard(list, 1);
  auto identity = waitForScreen<NationalIdForgetAuthenticationViewController>();
  ASSERT_TRUE(identity);
  // An empty number is refused as "required_answer" and nothing is sent.
  tap("submitBtn");
  auto field = std::dynamic_pointer_cast<CustomTextField>(find("nationalNumberTF"));
  EXPECT_EQ(field->errorLabel->text, localized("required_answer"));
  // 151 characters are refused as "invalid_answer"; 150 are accepted below, so the limit lies
  // between them.
  type("nationalNumberTF", std::string(151, '7'));
  tap("submitBtn");
  EXPECT_EQ(field->errorLabel->text, localized("invalid_answer"));
  EXPECT_EQ(sent("POST /Auth/GenerateForgetRequestTokenForStep"), 0);
  // The text is replaced in place and the change handler is called by hand, the step a typed
  // change would bring.
  field->text = std::string(150, '7');
  field->textFieldDidChange(*field);
  // The action is called twice with nothing run between, so the second press lands while the first
  // request is still delayed.
  identity->submitButtonAction();
  identity->submitButtonAction();  // a second press while the first request is in flight
  ASSERT_TRUE(waitForScreen<PasswordForgetAuthenticationViewController>());
  // The second press sent neither a token request nor an initialize request.
  EXPECT_EQ(sent("POST /Auth/GenerateForgetRequestTokenForStep"), 1);
  EXPECT_EQ(sent("POST /forget/ForgetRequest/Initialize/5"), 1);
  EXPECT_EQ(lastBody("/Auth/GenerateForgetRequestTokenForStep")["nationalIdOrPassportNumber"], std::string(150, '7'));
}

// The new location: the device's location service that gives no position, and the gateway that
// refuses the one sent, answers what does not decode or has ended the session.
class ForgetLocationFailureTest : public ForgetFailureTest {
 protected:
  using Kind = platform::device::LocationSetting::Kind;

  // From the list through both checks to the location screen, with the service set to `kind`.
  std::shared_ptr<ForgetDeviceLocationViewController> open(Kind kind) {
    // These coordinates are the ones the Update body must carry once a position is had.
    platform::device::LocationService::set({.kind = kind, .coordinate = {30.0444, 31.2357}});
    auto list = start();
    if (!list) return nullptr;
    toSecondCheck(list, 2);
    if (!waitForScreen<PasswordForgetAuthenticationViewController>()) return nullptr;
    type("passwordTF", "my password");
    tap("submitBtn");
    screen_ = waitForScreen<ForgetDeviceLocationViewController>();
    return screen_;
  }
  // An absent text or title compares as the empty string.
  std::string text() const { return screen_->textLbl.lock()->text.value_or(""); }
  std::string startTitle() const { return screen_->startButton.lock()->currentTitle().value_or(""); }
  // The outcome is shown and the button is back, with no loader turning.
  bool settled() const {
    // Settled means the start button shows again and the inline loader has stopped.
    return !screen_->startButton.lock()->isHidden() && !screen_->loadingIndicator.lock()->isAnimating();
  }
  // Located adds that the map is shown; failed adds that the screen text is the localized failure
  // message.
  bool located() const { return settled() && !screen_->mapView.lock()->isHidden(); }
  bool failed() const { return settled() && text() == localized("locationAccessFailureMessage"); }
  void locate() {
    // The first tap asks for the position; once it is had, the same button reads "continue".
    tap("startButton");
    ASSERT_TRUE(waitFor([&] { return located(); }));
    EXPECT_EQ(startTitle(), localized("continue"));
  }
  // "Continue" with the gateway answering the success: the popup's "exit" returns to the list.
  void continueToTheList() {
    // The second tap on the same button, now "continue", sends the location.
    tap("startButton");
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(localized(shown->bodyText), localized("updatedSuccessfully"));
    tapFirst(shown);
    EXPECT_TRUE(waitForScreen<ForgetFeatureStepsViewController>());
  }

  std::shared_ptr<ForgetDeviceLocationViewController> screen_;
};

TEST_P(ForgetLocationFailureTest, NoPositionShowsTheFailureAndTheSettingsButtonUntilATryGetsOne) {
  // The screen is opened with the service denied; the loop sets every failing kind again before
  // each try.
  ASSERT_TRUE(open(Kind::denied));
  for (Kind kind : {Kind::denied, Kind::fail, Kind::empty, Kind::silent}) {
    SCOPED_TRACE(static_cast<int>(kind));
    platform::device::LocationService::set({.kind = kind});
    // Cleared each pass, so each settings tap must open exactly "app-settings:" once.
    platform::device::UIApplication::shared().clearOpenedURLsForTesting();
    tap("startButton");
    if (kind == Kind::silent) {
      // Nothing comes: the inline loader turns until the provider gives up after 30 seconds.
      advance(29);
      EXPECT_TRUE(screen_->loadingIndicator.lock()->isAnimating());
      EXPECT_TRUE(screen_->startButton.lock()->isHidden());
    }
    ASSERT_TRUE(waitFor([&] { return failed(); }));
    EXPECT_FALSE(popup()) << "the failure is told on the screen";
    EXPECT_EQ(startTitle(), localized("getLocationButtonText"));
    EXPECT_TRUE(screen_->mapView.lock()->isHidden());
    tap("settingsButton");
    EXPECT_EQ(platform::device::UIApplication::shared().openedURLs(), std::vector<std::string>{"app-settings:"});
  }
  // Failed tries never send a location.
  EXPECT_EQ(sent("POST /forget/ForgetLocationInfo/Update"), 0);

  // Permission given in the settings: the next try gets the position; the settings button stays.
  platform::device::LocationService::set({.kind = Kind::position, .coordinate = {30.0444, 31.2357}});
  locate();
  // Once a position is had, the settings button is still shown.
  EXPECT_FALSE(screen_->settingsButton.lock()->isHidden());
  continueToTheList();
  EXPECT_EQ(lastBody("/forget/ForgetLocationInfo/Update"),
            (nlohmann::json{{"latitude", "30.0444"}, {"longitude", "31.2357"}}));
  EXPECT_TRUE(host_->failures.empty());
}

TEST_P(ForgetLocationFailureTest, AGatewayFailureIsShownAndTheLocatedScreenMaySendAgain) {
  struct Case {
    const char* name;
    std::string scenario;
    const char* body;
    // true: "done" is tapped and reports one failure; false: the close control is tapped and
    // reports nothing.
    bool done;  // "done" (which tells the host), else the close control
  };
  const Case cases[] = {
      {"refused", scenarioFile("location_refused"), "This location cannot be registered", true},
      {"undecodable",
       R"({"routes": {"/forget/ForgetLocationInfo/Update": {"raw": "<html>", "contentType": "text/html"}}})",
       "unExpectedError", false},
  };
  // Located once; each case then taps "continue" on the already located screen.
  ASSERT_TRUE(open(Kind::position));
  locate();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_->failures.clear();
    useScenario(c.scenario);
    tap("startButton");
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bodyText, c.body);
    EXPECT_EQ(shown->firstButtonTitle, localized("done"));
    EXPECT_TRUE(shown->hasCloseButton);
    // Both cases end the loader before the popup is answered, and both offer "done" and a close
    // control.
    EXPECT_TRUE(settled()) << "the loader ends";
    if (c.done) {
      tapFirst(shown);
      ASSERT_EQ(host_->failures.size(), 1u);
      EXPECT_EQ(host_->failures[0].errorMessage(), c.body);
    } else {
      advance(1);
      ASSERT_TRUE(shown->closeButton.lock()->tap());
      advance(1);
      EXPECT_TRUE(host_->failures.empty());
    }
    // After either answer the same screen stays on top, still located, with "continue" to send
    // again.
    EXPECT_FALSE(popup());
    EXPECT_TRUE(frameworkShown());
    EXPECT_EQ(navigation_->topViewController(), screen_);
    EXPECT_TRUE(located());
    EXPECT_EQ(startTitle(), localized("continue"));
  }
  useScenario("{}");
  continueToTheList();
  // Three sends: the refused one, the undecodable one, and the final one that succeeds; each
  // carries the same coordinates.
  EXPECT_EQ(sent("POST /forget/ForgetLocationInfo/Update"), 3);
  for (const auto& request : gateway_->requests()) {
    if (request.route != "/forget/ForgetLocationInfo/Update") continue;
    // Every Update body is parsed as JSON and must hold the coordinates as strings.
    EXPECT_EQ(nlohmann::json::parse(request.body), (nlohmann::json{{"latitude", "30.0444"}, {"longitude", "31.2357"}}));
  }
}

// An ended session on the location screen offers exit alone, which closes the framework and
// reports the message once.
TEST_P(ForgetLocationFailureTest, AnEndedSessionEndsTheFrameworkWithExit) {
  useScenario(
      R"({"routes": {"/forget/ForgetLocationInfo/Update": {"status": 401, "body": {"message": "Session expired"}}}})");
  ASSERT_TRUE(open(Kind::position));
  locate();
  tap("startButton");
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bodyText, "Session expired");
  EXPECT_EQ(shown->firstButtonTitle, localized("exit"));
  EXPECT_FALSE(shown->hasCloseButton);
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return !frameworkShown(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "Session expired");
}

// The bool parameter names each run "staging" when true and "local" when false; the same naming
// holds for the three suites below.
INSTANTIATE_TEST_SUITE_P(Environments, ForgetFailureTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });
INSTANTIATE_TEST_SUITE_P(Environments, UndecodableReplyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });
INSTANTIATE_TEST_SUITE_P(Environments, ForgetLocationFailureTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });
INSTANTIATE_TEST_SUITE_P(Environments, RefusalTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing
