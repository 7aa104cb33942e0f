// The password step driven as an applicant drives it, against the in-process gateway in the local
// and the staging environment.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "TalvexFramework/steps/contact_credentials/password/password_view_controller.h"
#include "contact_credentials/step_screen_support.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/text_range.h"
#include "platform/ui/view_description.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;

// Every case starts on the password screen opened through openStep with 8. An ASSERT in SetUp
// stops the case before its body runs.
class PasswordStepTest : public StepScreenTest {
 protected:
  void SetUp() override {
    screen_ = openStep<PasswordViewController>(8);
    ASSERT_TRUE(screen_);
  }

  // One edit that replaces the whole text of the field, as a paste over a selection does.
  void type(const std::weak_ptr<CustomTextField>& weak, const std::string& text) {
    auto field = weak.lock();
    ASSERT_TRUE(field->tap());
    // The range runs from 0 to the text's UTF-16 length, so the whole current text is replaced in
    // one edit whatever characters it holds.
    field->replaceCharacters({0, ui::utf16Length(field->text)}, text);
  }
  std::string errorUnder(const std::weak_ptr<CustomTextField>& field) {
    // An unset error label reads as the empty string, which is how "no error" is checked.
    return field.lock()->errorLabel->text.value_or("");
  }
  // A tap on a view with a tap recognizer.
  static bool tapOn(const std::weak_ptr<ui::UIImageView>& view) {
    // Only the first recognizer is looked at. If it is not a tap recognizer, the cast yields null
    // and the tap reports false.
    auto recognizer = std::dynamic_pointer_cast<ui::UITapGestureRecognizer>(view.lock()->gestureRecognizers().front());
    return recognizer && recognizer->simulateTap();
  }
  void submit() {
    ASSERT_TRUE(screen_->submitButton.lock()->tap());
    // pump() lets the main queue process the tap's consequences before the caller checks them.
    pump();
  }

  std::shared_ptr<PasswordViewController> screen_;
};

TEST_P(PasswordStepTest, EachRuleShowsItsTextInBothLanguages) {
  struct Case {
    std::string password;
    const char* english;
    const char* arabic;
  };
  // The expected texts are compared exactly, leading and trailing spaces included. "Ab1!e" has 5
  // characters and gets the minimum-length text. "Ab1!" plus 124 x is 128 characters and passes,
  // while 125 x gives 129 and the maximum-length text. The trailing space in "Abcdef1! " still
  // yields the symbol text.
  const Case cases[] = {
      {"Abcdef1!", "", ""},
      {"Abcdef12", "Password must contain at least one symbol", "يجب أن تحتوي كلمة المرور على رمز واحد على الأقل"},
      {"abcdef1!", "Password must contain at least one uppercase letter",
       "يجب أن تحتوي كلمة المرور على حرف كبير واحد على الأقل"},
      {"ABCDEF1!", "Password must contain at least one lowercase letter",
       "يجب أن تحتوي كلمة المرور على حرف صغير واحد على الأقل"},
      {"Abcdefg!", "Password must contain at least one number", "يجب أن تحتوي كلمة المرور على رقم واحد على الأقل"},
      {"Ab1!e", " Password must not be less than 6 characters ", "كلمة المرور يجب ألا تقل عن 6 أحرف"},
      {"", "Incorrect password", "كلمة مرور غير صحيحة"},
      {"Abcdef1! ", "Password must contain at least one symbol", "يجب أن تحتوي كلمة المرور على رمز واحد على الأقل"},
      {"Ab1!" + std::string(124, 'x'), "", ""},
      {"Ab1!" + std::string(125, 'x'), " Password must not be more than 128 characters",
       "كلمة المرور يجب ألا تزيد عن 128 حرفاً"},
  };
  for (auto language : {LocalizationEnum::en, LocalizationEnum::ar}) {
    TalvexLocalizations::shared().setLanguage(language);
    for (const auto& c : cases) {
      // The trace shows only the first 12 characters and the byte size, since the long cases run
      // to 128 and 129 characters.
      SCOPED_TRACE(c.password.substr(0, 12) + "… (" + std::to_string(c.password.size()) + ")");
      type(screen_->passwordTF, "x");  // every case is one edit away from something else
      type(screen_->passwordTF, c.password);
      EXPECT_EQ(errorUnder(screen_->passwordTF), language == LocalizationEnum::en ? c.english : c.arabic);
    }
  }
  // The last case typed is the 129-character password, which is invalid, so this submission must
  // send nothing.
  submit();
  EXPECT_TRUE(requestsTo("/onboarding/PasswordInfo").empty());
}

TEST_P(PasswordStepTest, ATapAfterTheReplyButBeforeTheScreenHasItSendsNothing) {
  const std::string password = "Secr3t!pass";
  type(screen_->passwordTF, password);
  type(screen_->reTypePasswordTF, password);
  // Heard where the request ends (the URL session's queue), not on the main queue.
  std::atomic<bool> ended{false};
  platform::reactive::Cancellables watch;
  screen_->screenViewModel()->isLoading()->sink([&](bool loading) { ended = !loading; }).store(watch);
  // It is cleared after subscribing, so that a not-loading value delivered at subscription cannot
  // count as the end of the request.
  ended = false;
  ASSERT_TRUE(screen_->submitButton.lock()->tap());
  // The reply is in and the request over, but the main queue has not run since the tap: the screen
  // still shows the password and a second tap comes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ended && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(ended);
  // Called directly as the second tap; the count of 1 below shows it sent nothing.
  screen_->submitButtonAction();
  auto shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), " Account successfully created");
  EXPECT_EQ(requestsTo("/onboarding/PasswordInfo").size(), 1u);
}

TEST_P(PasswordStepTest, AValidPasswordTypedTwiceIsSentInTheBodyOnceAndTheEngineMovesOn) {
  const std::string password = "Secr3t!pass";
  type(screen_->passwordTF, password);
  type(screen_->reTypePasswordTF, password);
  EXPECT_EQ(errorUnder(screen_->reTypePasswordTF), "");
  // A second tap while the password is on its way does nothing.
  ASSERT_TRUE(screen_->submitButton.lock()->tap());
  screen_->submitButtonAction();
  auto shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), " Account successfully created");

  auto sent = requestsTo("/onboarding/PasswordInfo");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(nlohmann::json::parse(sent[0].body), (nlohmann::json{{"password", password}}));
  // The password may appear only in the body: the query, every header value and the path are
  // checked for its absence.
  EXPECT_TRUE(sent[0].query.empty());
  for (const auto& [name, value] : sent[0].headers) EXPECT_EQ(value.find(password), std::string::npos) << name;
  EXPECT_EQ(sent[0].path.find(password), std::string::npos);
}

TEST_P(PasswordStepTest, InvalidInputShowsTheTextsAndSendsNothing) {
  // Both empty: the two empty texts match, the password is missing.
  submit();
  EXPECT_EQ(errorUnder(screen_->reTypePasswordTF), "");
  EXPECT_EQ(errorUnder(screen_->passwordTF), "Incorrect password");

  // A valid pair made invalid again blocks the submission.
  type(screen_->passwordTF, "Abcdef1!");
  type(screen_->reTypePasswordTF, "Abcdef1!");
  // Dropping the "!" removes the only symbol, and it also breaks the match with the retype field,
  // so both fields show a text.
  type(screen_->passwordTF, "Abcdef1");
  submit();
  EXPECT_EQ(errorUnder(screen_->passwordTF), "Password must contain at least one symbol");
  EXPECT_EQ(errorUnder(screen_->reTypePasswordTF), "Incorrect password confirmation");
  // The two extra seconds leave room for a late request or popup before their absence is checked.
  advance(2);
  EXPECT_TRUE(requestsTo("/onboarding/PasswordInfo").empty());
  EXPECT_FALSE(popup());
}

TEST_P(PasswordStepTest, TheRetypeFieldFollowsEveryPasswordEdit) {
  type(screen_->reTypePasswordTF, "Abcdef1!");
  EXPECT_EQ(errorUnder(screen_->reTypePasswordTF), "Incorrect password confirmation");
  type(screen_->passwordTF, "Abcdef1!");
  EXPECT_EQ(errorUnder(screen_->reTypePasswordTF), "");
  type(screen_->passwordTF, "Abcdef1!?");
  EXPECT_EQ(errorUnder(screen_->reTypePasswordTF), "Incorrect password confirmation");
  EXPECT_EQ(screen_->screenViewModel()->retypePasswordValidator()->currentPassword(), "Abcdef1!?");
  // The field and the view model hold the same validator object, which is why a password edit
  // changes the retype field's result.
  EXPECT_EQ(screen_->reTypePasswordTF.lock()->validator, screen_->screenViewModel()->retypePasswordValidator());
  // An empty retype field is left as it is.
  type(screen_->reTypePasswordTF, "");
  const auto before = errorUnder(screen_->reTypePasswordTF);
  type(screen_->passwordTF, "Abcdef1!");
  // Once the retype field is empty, password edits leave its error text exactly as it was.
  EXPECT_EQ(errorUnder(screen_->reTypePasswordTF), before);
}

TEST_P(PasswordStepTest, EachEyeShowsOnlyItsOwnFieldAndTheScreenNeverDescribesThePassword) {
  type(screen_->passwordTF, "Visible1!");
  type(screen_->reTypePasswordTF, "Visible1!");
  auto password = screen_->passwordTF.lock();
  auto retype = screen_->reTypePasswordTF.lock();
  ASSERT_TRUE(password->isSecureTextEntry && retype->isSecureTextEntry);
  screen_->dismissKeyboard();
  pump();
  ASSERT_TRUE(tapOn(screen_->passowrdEyeImage));
  EXPECT_FALSE(password->isSecureTextEntry);
  EXPECT_TRUE(retype->isSecureTextEntry);
  // Even with the password shown in clear, the screen's description must not contain it.
  EXPECT_EQ(ui::describeViewController(*screen_).find("Visible1!"), std::string::npos);
  ASSERT_TRUE(tapOn(screen_->retypePasswordEyeImage));
  EXPECT_FALSE(retype->isSecureTextEntry);
  ASSERT_TRUE(tapOn(screen_->passowrdEyeImage));
  EXPECT_TRUE(password->isSecureTextEntry);
  EXPECT_FALSE(retype->isSecureTextEntry);
}

TEST_P(PasswordStepTest, ARefusalShowsTheGatewaysMessageAndTheApplicantMaySubmitAgain) {
  useScenario(scenarioFile("password_refused.json"));
  type(screen_->passwordTF, "Abcdef1!");
  type(screen_->reTypePasswordTF, "Abcdef1!");
  submit();
  auto shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "This password was used before");
  shown->dismiss(false);
  advance(1);
  // After a refusal the screen stays on top, so the applicant can submit again.
  EXPECT_EQ(navigation_->topViewController(), screen_);

  // A reply that does not decode ends the loading state with a message too.
  useScenario(R"({"routes": {"/onboarding/PasswordInfo": {"raw": "not json", "contentType": "text/plain"}}})");
  submit();
  shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "Something went wrong");
  shown->dismiss(false);
  advance(1);

  useScenario("{}");
  submit();
  EXPECT_EQ(bodyOf(waitForPopup()), " Account successfully created");
  // All three submissions reach the gateway: neither the refusal nor the undecodable reply blocks
  // a later one.
  EXPECT_EQ(requestsTo("/onboarding/PasswordInfo").size(), 3u);
}

// Each test runs once with "local" and once with "staging".
INSTANTIATE_TEST_SUITE_P(Environments, PasswordStepTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::testing
