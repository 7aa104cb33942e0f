// The code screens of the phone and e-mail items, as the add screens push them with the new value
// and the id of the new entry: the code checked as soon as it is complete (in ASCII digits), the
// fifth failed check ending the session, resend after the countdown, skip back to the list, and
// an accepted code ending the flow.
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "update/update_items_support.h"

namespace talvex::testing {
namespace {

using Json = nlohmann::json;

// The gateway routes these tests count with sentTo and read with lastBody: the phone code check,
// the phone code resend, and the e-mail code check.
constexpr const char* kPhoneCheck = "/update/UpdatePhoneInfo/ValidateOTP";
constexpr const char* kPhoneSend = "/update/UpdatePhoneInfo/SendOTP";
constexpr const char* kEmailCheck = "/update/UpdateEmailInfo/ValidateOTP";

class ContactCodeTest : public UpdateItemsTest {
 protected:
  // Starts the update flow and pushes a phone code screen for 01098765432 with request id 2,
  // returning null if the flow does not start, so callers assert on the result. The country code
  // defaults to "20"; nullopt is passed through to the screen as it is.
  std::shared_ptr<UpdateMobileOtpVerificationViewController> openPhone(std::optional<std::string> countryCode = "20") {
    if (!startUpdate()) return nullptr;
    auto screen = std::make_shared<UpdateMobileOtpVerificationViewController>();
    screen->countryCode = std::move(countryCode);
    screen->phoneNumber = "01098765432";
    screen->requestId = 2;
    return pushItem(screen);
  }
  void dismissError() {
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    tapFirst(shown);
  }
};

TEST_P(ContactCodeTest, ACompleteCodeIsCheckedAtOnceAndSubmitChecksItAgainUntilAccepted) {
  // The check route answers a 400 first and an empty success second, so the flow ends after two
  // checks: one sent when the code is complete, one sent by submit.
  useScenario(R"({"routes": {"/update/UpdatePhoneInfo/ValidateOTP": {"replies": [
      {"status": 400, "body": {"message": "The code is not correct"}}, {"body": {}}]}}})");
  auto screen = openPhone();
  ASSERT_TRUE(screen);
  // Country code "20" plus the number gives "+2001098765432".
  EXPECT_EQ(screen->phoneNumberLbl.lock()->text, "+2001098765432");
  EXPECT_EQ(screen->messageSentLbl.lock()->text, localized("otpSendTo"));
  // Typing the sixth digit completes the code, and that alone sends the first check.
  type("otpField", "654321");
  auto shown = waitForPopup();
  EXPECT_EQ(shown->bodyText, "The code is not correct");
  tapFirst(shown);
  ASSERT_EQ(waitForScreen<UpdateMobileOtpVerificationViewController>(), screen);
  // The refused check is counted on the view model while the screen stays open.
  EXPECT_EQ(screen->otpViewModel()->traialsCount(), 1);
  tap("submitButton");
  finishOnUpdateSuccess();
  // Both checks carry the typed code and the screen's request id in the body.
  EXPECT_EQ(sentTo(kPhoneCheck), 2);
  EXPECT_EQ(lastBody(kPhoneCheck), (Json{{"otp", "654321"}, {"id", 2}}));
}

TEST_P(ContactCodeTest, TheFifthFailedCheckEndsTheSessionWhateverTheFailures) {
  // The five replies are of mixed kinds (refusals, an undecodable text reply, a server error), and
  // each counts as one failed check.
  useScenario(R"({"routes": {"/update/UpdatePhoneInfo/ValidateOTP": {"replies": [
      {"status": 400, "body": {"message": "The code is not correct"}},
      {"raw": "not json", "contentType": "text/plain"},
      {"status": 500, "body": {"message": "Server failure"}},
      {"status": 400, "body": {"message": "The code is not correct"}},
      {"status": 400, "body": {"message": "The code is not correct"}}]}}})");
  // With no country code the label shows only "+" before the number.
  auto screen = openPhone(std::nullopt);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->phoneNumberLbl.lock()->text, "+01098765432");
  type("otpField", "111111");
  // Failures one to four each show a popup other than the limit message and leave the screen in
  // place, and submit then sends the next check.
  for (int failed = 1; failed < 5; ++failed) {
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_NE(localized(shown->bodyText), localized("exceededTraialsLimit"));
    tapFirst(shown);
    ASSERT_EQ(waitForScreen<UpdateMobileOtpVerificationViewController>(), screen);
    tap("submitButton");
  }
  auto shown = waitForPopup();
  // The fifth popup's body is the bare key, compared without localizing, and its first button is
  // exit.
  EXPECT_EQ(shown->bodyText, "exceededTraialsLimit");
  EXPECT_EQ(shown->firstButtonTitle, localized("exit"));
  tapFirst(shown);
  // Exit closes the framework, and the host is told of no success.
  ASSERT_TRUE(waitFor([&] { return !frameworkShown(); }));
  EXPECT_TRUE(host_->successes.empty());
  EXPECT_EQ(sentTo(kPhoneCheck), 5);
}

TEST_P(ContactCodeTest, ResendWaitsForTheCountdownAndSkipLeavesForTheList) {
  // Only the resend route is scripted here.
  useScenario(R"({"routes": {"/update/UpdatePhoneInfo/SendOTP": {"body": {}}}})");
  auto screen = openPhone();
  ASSERT_TRUE(screen);
  // The countdown ran while the screen came in; resend opens once it has ended.
  auto resend = screen->resendButton.lock();
  // waitFor polls until the countdown has ended and the button is enabled.
  ASSERT_TRUE(waitFor([&] { return resend->isEnabled(); }));
  tap("resendButton");
  // Locked again until the new countdown ends.
  EXPECT_FALSE(screen->canResend);
  // Waits for exactly one resend and for the view model's in-flight flag to clear before reading
  // the request.
  ASSERT_TRUE(waitFor([&] { return sentTo(kPhoneSend) == 1 && !screen->otpViewModel()->isRequestInFlight(); }));
  const auto sent = gateway_->requests();
  // The resend carries the request id in the query, not in a body.
  EXPECT_EQ(sent.back().query, "id=2");
  ASSERT_EQ(waitForScreen<UpdateMobileOtpVerificationViewController>(), screen);

  // Skip reaches the steps list without sending any check and without telling the host of a
  // success or a failure.
  tap("skipButton");
  EXPECT_TRUE(waitForScreen<UpdateFeatureStepsViewController>());
  EXPECT_EQ(sentTo(kPhoneCheck), 0);
  EXPECT_TRUE(host_->successes.empty());
  EXPECT_TRUE(host_->failures.empty());
}

TEST_P(ContactCodeTest, TheEmailScreenSendsACodeTypedInArabicDigitsInAsciiDigits) {
  useScenario(R"({"routes": {"/update/UpdateEmailInfo/ValidateOTP": {"body": {}}}})");
  ASSERT_TRUE(startUpdate());
  auto screen = std::make_shared<UpdateEmailOtpVerificationViewController>();
  screen->email = "new@example.com";
  screen->requestId = 3;
  ASSERT_TRUE(pushItem(screen));
  EXPECT_EQ(screen->emailLbl.lock()->text, "new@example.com");
  EXPECT_EQ(screen->messageSentLbl.lock()->text, localized("emailOtpSendTo"));
  // The code mixes Arabic-Indic digits (U+0661 to U+0663) and extended Arabic-Indic digits (U+06F4
  // to U+06F6); both kinds reach the body as "123456".
  type("otpField", "\u0661\u0662\u0663\u06F4\u06F5\u06F6");
  finishOnUpdateSuccess();
  EXPECT_EQ(lastBody(kEmailCheck), (Json{{"otp", "123456"}, {"id", 3}}));
}

// Without the id of the new entry there is nothing to check a code for: neither a completed code,
// nor submit, nor resend sends anything.
TEST_P(ContactCodeTest, WithoutARequestIdNothingIsSent) {
  ASSERT_TRUE(startUpdate());
  // No requestId is set on this screen, unlike the screens in the other tests.
  auto screen = std::make_shared<UpdateMobileOtpVerificationViewController>();
  screen->countryCode = "20";
  screen->phoneNumber = "01098765432";
  ASSERT_TRUE(pushItem(screen));
  type("otpField", "123456");
  // The code counts as valid even though nothing below reaches the gateway.
  EXPECT_TRUE(screen->isOtpValid);
  tap("submitButton");
  auto resend = screen->resendButton.lock();
  ASSERT_TRUE(waitFor([&] { return resend->isEnabled(); }));
  tap("resendButton");
  // pump lets queued work run before checking that no request went out and no popup appeared.
  pump();
  EXPECT_FALSE(screen->otpViewModel()->isRequestInFlight());
  EXPECT_EQ(sentTo(kPhoneCheck), 0);
  EXPECT_EQ(sentTo(kPhoneSend), 0);
  EXPECT_FALSE(popup());
}

// Each test runs twice, named "local" for false and "staging" for true.
INSTANTIATE_TEST_SUITE_P(Environments, ContactCodeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing
