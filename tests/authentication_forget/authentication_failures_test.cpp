// How each check of the authentication mode fails, as the applicant and the host see it: the
// gateway's refusals (its scenario files), replies that cannot be read, lost connections, a
// device without a position, and what the screens refuse to send.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/email_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/location_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/password_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/phone_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/same_udid_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_controller.h"
#include "authentication_forget/authentication_walk_support.h"

namespace talvex::testing {
namespace {

using nlohmann::json;
namespace demo = gateway::demo;

// The routes of a scenario file shipped with the gateway.
json shippedScenarioRoutes(const std::string& name) {
  // The scenario folder is found two directory levels above the directory named by
  // TALVEX_BUNDLE_DIR, then under gateway/scenarios/authentication; the variable has to be set for
  // the path to be built.
  const std::filesystem::path bundle = std::getenv("TALVEX_BUNDLE_DIR");
  std::ifstream in(bundle.parent_path().parent_path() / "gateway" / "scenarios" / "authentication" / (name + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  // Parsing with exceptions turned off gives a discarded value instead of throwing, so a file that
  // cannot be read fails the expectation below and does not abort the whole test.
  json scenario = json::parse(text.str(), nullptr, false);
  EXPECT_TRUE(scenario.is_object() && scenario["routes"].is_object()) << name;
  std::string error;
  // The same text also goes through gateway::Scenario::fromJsonText, so each shipped file has to
  // be a scenario the gateway itself accepts, not just valid JSON; the loader's error text is
  // printed when it refuses.
  EXPECT_TRUE(gateway::Scenario::fromJsonText(text.str(), &error)) << name << ": " << error;
  // A file that is not a JSON object yields empty routes, so the remaining cases in the table
  // still run.
  return scenario.is_object() ? scenario["routes"] : json::object();
}

class AuthenticationFailuresTest : public AuthenticationWalkTest {
 public:
  // The screen's failure popup: its text, one "Exit" button and no close control; "Exit" reports
  // `reported` to the host and closes the framework.
  void expectSessionEnds(const std::string& shownText, const std::string& reported) {
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    // The popup's body text is compared exactly, so the shown text has to match the message passed
    // in.
    EXPECT_EQ(shown->bodyTextLbl.lock()->text, shownText);
    EXPECT_EQ(shown->firstButtonTitle, texts::exitText());
    EXPECT_FALSE(shown->secondButtonTitle);
    EXPECT_FALSE(shown->hasCloseButton);
    tapFirst(shown);
    ASSERT_TRUE(waitFor([&] { return dismissed(); }));
    // Exactly one failure has to reach the host, so callers that start several sessions in one
    // test clear host_->failures before each start.
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), reported);
    // A failed session carries no applicant id, and no success may have been reported alongside
    // it.
    EXPECT_FALSE(host_->failures[0].applicantId());
    EXPECT_TRUE(host_->successes.empty());
  }
  // "Something went wrong" with "Done": the popup closes and the screen stays.
  void expectUnexpectedErrorAndStay() {
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bodyTextLbl.lock()->text, localized("unExpectedError"));
    EXPECT_EQ(shown->firstButtonTitle, texts::done());
    tapFirst(shown);
    EXPECT_TRUE(waitFor([&] { return popup() == nullptr; }));
    EXPECT_FALSE(dismissed());
  }
};

// One refusal: the shipped scenario's name, the step placed first in useSteps, what the applicant
// does on that step's screen, and the text expected both on the popup and in the host's report.
struct RefusalCase {
  const char* scenario;
  int kind;
  std::function<void(AuthenticationFailuresTest&)> act;
  const char* message;
};

TEST_F(AuthenticationFailuresTest, EachCheckTheGatewayRefusesEndsTheSessionWithItsMessage) {
  auto password = [](AuthenticationFailuresTest& t) {
    auto screen = t.waitForScreen<PasswordAuthenticationViewController>();
    ASSERT_TRUE(screen);
    t.type(screen->passwordTF.lock(), demo::kPassword);
    t.tap(screen->submitButton);
  };
  auto phone = [](AuthenticationFailuresTest& t) {
    auto screen = t.waitForScreen<PhoneAuthenticationViewController>();
    ASSERT_TRUE(screen);
    t.type(screen->otpField(), demo::kOneTimeCode);
  };
  auto email = [](AuthenticationFailuresTest& t) {
    auto screen = t.waitForScreen<EmailAuthenticationViewController>();
    ASSERT_TRUE(screen);
    t.type(screen->otpField(), demo::kOneTimeCode);
  };
  auto answer = [](AuthenticationFailuresTest& t) {
    auto screen = t.waitForScreen<SecurityQuestionAuthenticationViewController>();
    ASSERT_TRUE(screen);
    // The answer is typed only after a question has been selected, since the screen needs one
    // before it can submit.
    ASSERT_TRUE(t.waitFor([&] { return screen->selectedQuestion().has_value(); }));
    t.type(screen->answerTF.lock(), demo::kAnswer);
    t.tap(screen->submitButton);
  };
  // These steps need no input from the test: starting the session is enough to reach the gateway's
  // refusal.
  auto nothing = [](AuthenticationFailuresTest&) {};
  const RefusalCase cases[] = {
      {"password_refused", 4, password, "The password is not correct"},
      {"wrong_phone_code", 3, phone, "The code is not correct"},
      {"wrong_email_code", 2, email, "The code is not correct"},
      {"wrong_answer", 5, answer, "The answer is not correct"},
      {"other_device", 7, nothing, "This is not the registered device"},
      {"location_refused", 8, nothing, "The location is out of the allowed range"},
      {"expired_document", 6, nothing, "The national ID or passport has expired"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    host_->failures.clear();
    // The routes come from the shipped file, so each case checks that scenario file as well as the
    // screen; the second step, 4, follows the refused one.
    useSteps({c.kind, 4}, shippedScenarioRoutes(c.scenario));
    start();
    c.act(*this);
    // The same string is passed as shown text and reported text, so the gateway's message has to
    // reach the popup and the host unchanged.
    expectSessionEnds(c.message, c.message);
  }
}

TEST_F(AuthenticationFailuresTest, ACodeTheApplicantMistypesEndsTheSession) {
  useSteps({2});
  start();
  auto screen = waitForScreen<EmailAuthenticationViewController>();
  ASSERT_TRUE(screen);
  // "111111" is not demo::kOneTimeCode. The default gateway refuses it, and demo::kWrongCode is
  // both shown and reported.
  type(screen->otpField(), "111111");
  expectSessionEnds(demo::kWrongCode, demo::kWrongCode);
  // The mistyped code is still sent exactly as typed, as the only field of the body.
  EXPECT_EQ(bodyOf(requestsTo("/authentication/EmailOtpAuthentication/VerifyEmailOtp").at(0)),
            (json{{"otp", "111111"}}));
  EXPECT_TRUE(requestsTo("/authentication/PhoneOtpAuthentication/SendPhoneOtp").empty());
}

TEST_F(AuthenticationFailuresTest, ASilentCheckThatLosesTheConnectionOrCannotReadTheReplyEndsTheSession) {
  // "drop" makes the gateway cut the connection. The popup shows the localized "noConnection"
  // text, while the host receives the key "noConnection" itself.
  useSteps({7}, {{"/authentication/CheckDevice/CheckDeviceInfo", {{"drop", true}}}});
  start();
  expectSessionEnds(localized("noConnection"), "noConnection");

  host_->failures.clear();
  // A text/plain reply that is not JSON ends a silent check as a failed authentication, not as a
  // lost connection.
  useSteps({6}, {{"/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo",
                  {{"raw", "not json"}, {"contentType", "text/plain"}}}});
  start();
  expectSessionEnds(texts::authenticationFailed(), texts::authenticationFailed());
}

TEST_F(AuthenticationFailuresTest, APasswordReplyThatCannotBeReadEndsTheSessionAsAFailedCheck) {
  // An HTML reply to the password check ends the session with authenticationFailed, instead of a
  // popup that leaves the screen open.
  useSteps({4}, {{"/authentication/PasswordAuthentication/VerifyPassword", {{"raw", "<html>"}}}});
  start();
  auto screen = waitForScreen<PasswordAuthenticationViewController>();
  ASSERT_TRUE(screen);
  type(screen->passwordTF.lock(), demo::kPassword);
  tap(screen->submitButton);
  expectSessionEnds(texts::authenticationFailed(), texts::authenticationFailed());
}

TEST_F(AuthenticationFailuresTest, NoPositionEndsTheSessionWithoutSendingAnything) {
  // A denied permission and a failed lookup are both checked, and both must end the session the
  // same way.
  for (auto kind : {platform::device::LocationSetting::Kind::denied, platform::device::LocationSetting::Kind::fail}) {
    host_->failures.clear();
    platform::device::LocationService::set({.kind = kind});
    useSteps({8});
    start();
    // The shown text is localized, while the host receives texts::locationAccessFailed(), which
    // the next line pins to "Location Access Failed".
    expectSessionEnds(localized("locationAccessFailureMessage"), texts::locationAccessFailed());
    EXPECT_EQ(host_->failures[0].errorMessage(), "Location Access Failed");
    // With no position there is nothing to send, so the location route never receives a request.
    EXPECT_TRUE(requestsTo("/authentication/CheckLocationWithRange/CheckLocationInfo").empty());
  }
}

}  // namespace
}  // namespace talvex::testing
