// What the authentication step screens let the applicant do before anything is sent: the
// required password, the answer's length, the question that did not come, one-time codes typed in
// other digits, the resend countdown, and taps while a check is running.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/email_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/password_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/phone_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_controller.h"
#include "authentication_forget/authentication_walk_support.h"

namespace talvex::testing {
namespace {

using nlohmann::json;
namespace demo = gateway::demo;

constexpr const char* kPasswordRoute = "/authentication/PasswordAuthentication/VerifyPassword";
constexpr const char* kSendPhoneRoute = "/authentication/PhoneOtpAuthentication/SendPhoneOtp";
constexpr const char* kVerifyPhoneRoute = "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp";
constexpr const char* kAnswerRoute = "/authentication/CheckSecurityQuestions/Validate";

using AuthenticationScreensTest = AuthenticationWalkTest;

TEST_F(AuthenticationScreensTest, ThePasswordIsRequiredSentAsTypedAndSentOncePerCheck) {
  useSteps({4, 4}, {{kPasswordRoute, {{"delayMs", 200}, {"body", json::object()}}}});
  start();
  auto screen = waitForScreen<PasswordAuthenticationViewController>();
  ASSERT_TRUE(screen);
  auto field = screen->passwordTF.lock();
  EXPECT_EQ(field->placeholder, texts::password());
  EXPECT_EQ(screen->submitButton.lock()->currentTitle(), texts::confirmAndContinue());
  EXPECT_EQ(screen->createPasswordLbl.lock()->text, texts::typeYourPassword());

  tap(screen->submitButton);
  EXPECT_EQ(field->errorLabel->text, localized("requiredField"));
  type(field, "x");
  EXPECT_EQ(field->errorLabel->text, "");
  field->deleteBackward();
  pump();
  EXPECT_EQ(field->errorLabel->text, localized("requiredField")) << "clearing the field says so at once";
  EXPECT_TRUE(requestsTo(kPasswordRoute).empty());

  // The eye shows and hides the password.
  EXPECT_TRUE(field->isSecureTextEntry);
  screen->showHidePasswordField();
  EXPECT_FALSE(field->isSecureTextEntry);
  screen->showHidePasswordField();
  EXPECT_TRUE(field->isSecureTextEntry);

  // Spaces count as a password, sent as typed; a second press while the check runs sends nothing.
  type(field, "  ");
  screen->submitButtonAction();
  screen->submitButtonAction();
  ASSERT_TRUE(waitFor([&] { return framework_->topViewController() != screen; }));
  ASSERT_EQ(requestsTo(kPasswordRoute).size(), 1u);
  EXPECT_EQ(bodyOf(requestsTo(kPasswordRoute)[0]), (json{{"password", "  "}}));
}

TEST_F(AuthenticationScreensTest, ACodeInArabicDigitsIsSentInAsciiAndTheButtonResendsTheCompleteCode) {
  useSteps({3, 4},
           {{kVerifyPhoneRoute, {{"replies", json::array({{{"raw", "not json"}}, {{"body", json::object()}}})}}}});
  start();
  auto screen = waitForScreen<PhoneAuthenticationViewController>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->messageSentLbl.lock()->text, texts::phoneOtpSent());
  ASSERT_TRUE(waitFor([&] { return !screen->screenViewModel()->isRequestInFlight(); }));
  EXPECT_EQ(requestsTo(kSendPhoneRoute).size(), 1u) << "one code is asked for as the screen opens";

  tap(screen->submitButton);
  EXPECT_TRUE(requestsTo(kVerifyPhoneRoute).empty()) << "an incomplete code is not sent";
  type(screen->otpField(), "\u0662\u0664\u0666\u06F8\u06F1\u0660");
  // A reply that cannot be read: the screen stays, so the same code can be sent again.
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bodyTextLbl.lock()->text, localized("unExpectedError"));
  EXPECT_EQ(shown->firstButtonTitle, texts::done());
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return popup() == nullptr; }));
  EXPECT_FALSE(dismissed());
  tap(screen->submitButton);
  ASSERT_TRUE(waitForScreen<PasswordAuthenticationViewController>());
  const auto verified = requestsTo(kVerifyPhoneRoute);
  ASSERT_EQ(verified.size(), 2u);
  for (const auto& request : verified) EXPECT_EQ(bodyOf(request), (json{{"otp", "246810"}}));
}

// Each code and password screen moves its form up to (0, 30) while the keyboard shows, the
// security question's to (0, 90), and back to (0, 0) when it goes.
TEST_F(AuthenticationScreensTest, TheFormsMoveUpWhileTheKeyboardShows) {
  useSteps({3, 4, 5}, {{kVerifyPhoneRoute, {{"body", json::object()}}}, {kPasswordRoute, {{"body", json::object()}}}});
  start();
  const auto follows = [&](const std::weak_ptr<platform::ui::UIScrollView>& weakScroll,
                           const std::shared_ptr<platform::ui::UITextField>& field, double offset) {
    auto scroll = weakScroll.lock();
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(waitFor([&] { return reachable(field); }));
    ASSERT_TRUE(field->tap());
    EXPECT_TRUE(waitFor([&] { return scroll->contentOffset().y == offset; }));
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_TRUE(waitFor([&] { return scroll->contentOffset().y == 0; }));
  };
  auto phone = waitForScreen<PhoneAuthenticationViewController>();
  ASSERT_TRUE(phone);
  follows(phone->scrollView, phone->otpField(), 30);
  type(phone->otpField(), "123456");
  auto password = waitForScreen<PasswordAuthenticationViewController>();
  ASSERT_TRUE(password);
  phone->view()->endEditing(true);
  follows(password->scrollView, password->passwordTF.lock(), 30);
  type(password->passwordTF.lock(), "Secret#1");
  password->view()->endEditing(true);
  tap(password->submitButton);
  auto question = waitForScreen<SecurityQuestionAuthenticationViewController>();
  ASSERT_TRUE(question);
  follows(question->scrollView, question->answerTF.lock(), 90);
}

// The phone and e-mail code screens lay out their own form: the sent-code message is 48 points
// high and the code field's container follows it at once (the update gates' message is shorter,
// with their address line under it), the button last.
TEST_F(AuthenticationScreensTest, TheCodeScreensMessageIsFortyEightPointsHighAboveTheCodeField) {
  useSteps({3, 2}, {{kVerifyPhoneRoute, {{"body", json::object()}}}});
  start();
  const auto expectOwnForm = [](CodeCheckViewController& screen) {
    EXPECT_EQ(screen.messageSentLbl.lock()->frame().height(), 48);
    std::vector<std::string> form;
    for (const auto& view : screen.scrollView.lock()->subviews()) form.push_back(view->accessibilityIdentifier);
    EXPECT_EQ(form, (std::vector<std::string>{"messageSentLbl", "otpViewContainer", "secondsLoadingView",
                                              "secondsTxtLbl", "otpNotReceivedLbl", "resendButton", "submitButton"}));
  };
  auto phone = waitForScreen<PhoneAuthenticationViewController>();
  ASSERT_TRUE(phone);
  expectOwnForm(*phone);
  type(phone->otpField(), "123456");
  auto email = waitForScreen<EmailAuthenticationViewController>();
  ASSERT_TRUE(email);
  expectOwnForm(*email);
}

TEST_F(AuthenticationScreensTest, TheResendWaitsForTheCountdownAndAFailedResendMayBeTriedAgain) {
  useSteps({3},
           {{kSendPhoneRoute,
             {{"replies", json::array({{{"body", json::object()}}, {{"status", 500}}, {{"body", json::object()}}})}}}});
  start();
  auto screen = waitForScreen<PhoneAuthenticationViewController>();
  ASSERT_TRUE(screen);
  auto resend = screen->resendButton.lock();
  EXPECT_EQ(resend->currentTitle(), texts::resend());
  EXPECT_FALSE(resend->isEnabled());
  ASSERT_TRUE(waitFor([&] { return !screen->screenViewModel()->isRequestInFlight(); }));
  screen->resendButtonAction();
  pump();
  EXPECT_EQ(requestsTo(kSendPhoneRoute).size(), 1u) << "no resend while the countdown runs";

  ASSERT_TRUE(waitFor([&] { return resend->isEnabled(); }, 1));
  tap(screen->resendButton);
  // The resend fails: the server's trouble is shown, and a resend may be asked for again.
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->firstButtonTitle, texts::done());
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return popup() == nullptr && resend->isEnabled(); }));
  tap(screen->resendButton);
  ASSERT_TRUE(waitFor([&] { return requestsTo(kSendPhoneRoute).size() == 3u; }));
  // Sent: the countdown starts again and the resend waits for it.
  ASSERT_TRUE(waitFor([&] { return !screen->screenViewModel()->isRequestInFlight() && !resend->isEnabled(); }, 0));
  EXPECT_FALSE(screen->canResend);
}

TEST_F(AuthenticationScreensTest, TheAnswerIsCheckedForLengthAndSentWithTheQuestionsId) {
  useSteps({5, 4});
  start();
  auto screen = waitForScreen<SecurityQuestionAuthenticationViewController>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->selectedQuestion().has_value(); }));
  EXPECT_EQ(screen->securityQuestionsContentLbl.lock()->text, texts::securityQuestionAuthenticationContent());
  auto answer = screen->answerTF.lock();
  EXPECT_EQ(answer->placeholder, texts::enterYourAnswer());

  tap(screen->submitButton);
  EXPECT_EQ(answer->errorLabel->text, localized("required_answer"));
  type(answer, std::string(151, 'a'));
  tap(screen->submitButton);
  EXPECT_EQ(answer->errorLabel->text, localized("invalid_answer"));
  EXPECT_TRUE(requestsTo(kAnswerRoute).empty());

  answer->deleteBackward();
  pump();
  useScenario(*gateway_, R"({"routes": {"/authentication/CheckSecurityQuestions/Validate": {"body": {}}}})");
  tap(screen->submitButton);
  ASSERT_TRUE(waitForScreen<PasswordAuthenticationViewController>());
  ASSERT_EQ(requestsTo(kAnswerRoute).size(), 1u);
  EXPECT_EQ(bodyOf(requestsTo(kAnswerRoute)[0]),
            (json{{"securityQuestionId", demo::kQuestionId}, {"answer", std::string(150, 'a')}}));
}

// A question that cannot be had leaves nothing to answer: "Retry" fetches it again, "Exit" reports
// the failure and closes; an ended session keeps its own "Exit".
TEST_F(AuthenticationScreensTest, AQuestionThatCannotBeHadOffersRetryAndExit) {
  constexpr const char* kQuestionRoute = "/authentication/CheckSecurityQuestions/GetRandomQuestion";
  const json question = {{"body", {{"id", demo::kQuestionId}, {"question", demo::kQuestion}}}};
  struct Case {
    json reply;
    const char* message;
  };
  const Case cases[] = {
      {{{"status", 500}}, "unExpectedError"},
      {{{"drop", true}}, "noConnection"},
      {{{"body", {{"id", "seven"}}}}, "unExpectedError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    host_->failures.clear();
    useSteps({5}, {{kQuestionRoute, c.reply}});
    gateway_->clearRequests();
    start();
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    auto screen =
        std::dynamic_pointer_cast<SecurityQuestionAuthenticationViewController>(framework_->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(shown->bodyTextLbl.lock()->text, localized(c.message));
    EXPECT_EQ(shown->firstButtonTitle, texts::retry());
    EXPECT_EQ(shown->secondButtonTitle, texts::exitText());
    EXPECT_FALSE(shown->hasCloseButton);
    // Once the gateway answers, "Retry" shows the question.
    useSteps({5}, {{kQuestionRoute, question}});
    tapFirst(shown);
    ASSERT_TRUE(waitFor([&] { return screen->selectedQuestion().has_value(); }));
    EXPECT_EQ(screen->questionsTF.lock()->text, demo::kQuestion);
    EXPECT_FALSE(popup());
    EXPECT_TRUE(host_->failures.empty());
    presenter_->presentedViewController()->dismiss(false);
    pump();
  }

  // Exit: the failure is reported, then the framework closes.
  host_->failures.clear();
  useSteps({5}, {{kQuestionRoute, {{"status", 500}}}});
  start();
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  tapSecond(shown);
  ASSERT_TRUE(waitFor([&] { return dismissed(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "unExpectedError");

  // An ended session: "Exit" alone.
  host_->failures.clear();
  useSteps({5}, {{kQuestionRoute, {{"status", 401}, {"body", {{"message", "expired"}}}}}});
  start();
  shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->firstButtonTitle, texts::exitText());
  EXPECT_FALSE(shown->secondButtonTitle);
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return dismissed(); }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "expired");
}

}  // namespace
}  // namespace talvex::testing
