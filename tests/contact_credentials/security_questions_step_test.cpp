// The security-question step driven as an applicant drives it, against the in-process gateway in
// the local and the staging environment.
#include <gtest/gtest.h>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_view_controller.h"
#include "contact_credentials/step_screen_support.h"
#include "platform/graphics/system_symbols.h"
#include "platform/ui/text_range.h"
#include "platform/ui/view_description.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

// Each helper locks the screen's weak widget pointers at the moment of use, so it reads the view
// as it stands after the last step; screen_ is the reference this fixture keeps to the controller.
class SecurityQuestionsStepTest : public StepScreenTest {
 protected:
  void open() {
    screen_ = openStep<SecurityQuestionsViewController>(7);
    ASSERT_TRUE(screen_);
    // The wait ends once the question list has arrived or failed, before a test reads the picker
    // or waits for a popup.
    waitFor([&] { return !screen_->screenViewModel()->isRequestInFlight(); });
    advance(1);
  }
  std::string question() const { return screen_->questionsTF.lock()->text; }
  std::string errorUnder(const std::weak_ptr<CustomTextField>& field) const {
    return field.lock()->errorLabel->text.value_or("");
  }
  void typeAnswer(const std::string& text) {
    auto field = screen_->answerTF.lock();
    ASSERT_TRUE(field->tap());
    // The range runs from 0 to the current UTF-16 length, so new text replaces what was there;
    // with "Rex" in the field it is {0, 3}.
    field->replaceCharacters({0, ui::utf16Length(field->text)}, text);
  }
  void confirm() {
    screen_->dismissKeyboard();
    ASSERT_TRUE(screen_->submitButton.lock()->tap());
    pump();
  }
  // Picks row `row`, types `answer` and confirms.
  void answer(int row, const std::string& text) {
    ASSERT_TRUE(screen_->questionsPicker.lock()->pickRow(row, 0));
    typeAnswer(text);
    confirm();
    // Only the third answer starts a POST; after the first two nothing is in flight and the wait
    // ends at once.
    waitFor([&] { return !screen_->screenViewModel()->isRequestInFlight(); });
  }
  std::vector<bool> dotsFull() const {
    std::vector<bool> full;
    // After one answer this reads {true, false, false}.
    for (const auto& dot : screen_->dotsViews) full.push_back(dot.lock()->backgroundColor == primaryColor());
    return full;
  }
  std::vector<json> submissions() const {
    std::vector<json> bodies;
    for (const auto& request : requestsTo("/onboarding/SecurityQuestionsInfo")) {
      // Only POST bodies count, so the GET for the question list never shows here, and an empty
      // result means no answers were sent.
      if (request.method == "POST") bodies.push_back(json::parse(request.body));
    }
    return bodies;
  }

  std::shared_ptr<SecurityQuestionsViewController> screen_;
};

TEST_P(SecurityQuestionsStepTest, ThreeAnswersGoOutTogetherInAnsweringOrder) {
  open();
  EXPECT_EQ(question(), "What was the name of your first school?");
  EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 5);
  EXPECT_EQ(
      *screen_->questionsPicker.lock()->titleOfRow(4, 0),
      (ui::NSAttributedString{
          .string = "What was your childhood nickname?", .foregroundColor = primaryColor(), .font = std::nullopt}));
  EXPECT_FALSE(screen_->questionsTF.lock()->isEnabled()) << "the question comes from the picker only";
  auto arrow = screen_->dropdownArrowImage.lock()->image;
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->pixels(), platform::graphics::systemImage("chevron.down")->pixels());
  EXPECT_EQ(dotsFull(), (std::vector<bool>{false, false, false}));

  // The answer is kept on the screen, not sent: its question leaves the picker (5 to 4 rows), the
  // field returns to the first question left, and the answer is cleared.
  answer(2, "Rex");
  EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 4);
  EXPECT_EQ(question(), "What was the name of your first school?");
  EXPECT_EQ(screen_->answerTF.lock()->text, "");
  EXPECT_EQ(dotsFull(), (std::vector<bool>{true, false, false}));

  answer(0, "Cairo Academy");
  EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 3);
  EXPECT_EQ(question(), "What is your mother's maiden name?");
  EXPECT_EQ(dotsFull(), (std::vector<bool>{true, true, false}));

  // Earlier picks resolved to ids 3 and 1 (row 2 of five, then row 0 of four); row 1 of the three
  // left gives id 4.
  ASSERT_TRUE(screen_->questionsPicker.lock()->pickRow(1, 0));
  EXPECT_EQ(question(), "In which city were you born?");
  typeAnswer("Giza ");
  EXPECT_EQ(ui::describeViewController(*screen_).find("Giza"), std::string::npos) << "answers stay out of transcripts";
  confirm();
  screen_->submitButtonAction();  // a tap while the answers are on their way does nothing
  EXPECT_EQ(bodyOf(waitForPopup()), " Account successfully created");
  // One POST carries all three answers in answering order, not id order, and the trailing space of
  // "Giza " is kept.
  EXPECT_EQ(submissions(), (std::vector<json>{json::array({{{"securityQuestionId", 3}, {"answer", "Rex"}},
                                                           {{"securityQuestionId", 1}, {"answer", "Cairo Academy"}},
                                                           {{"securityQuestionId", 4}, {"answer", "Giza "}}})}));
}

TEST_P(SecurityQuestionsStepTest, AnInvalidAnswerShowsItsTextAndSendsNothing) {
  open();
  struct Case {
    std::string answer;
    const char* text;
  };
  const Case cases[] = {
      {"", "Required Answer"},
      {std::string(151, 'a'), "Answer must be less than 150 characters"},
  };
  for (const auto& c : cases) {
    // Typing "x" first means the empty case clears a field that holds text.
    typeAnswer("x");
    typeAnswer(c.answer);
    confirm();
    EXPECT_EQ(errorUnder(screen_->answerTF), c.text);
    EXPECT_EQ(screen_->screenViewModel()->answeredQuestionsCount(), 0);
  }
  // 150 characters pass where 151 fail; one answer of three sends nothing yet.
  typeAnswer(std::string(150, 'a'));
  confirm();
  EXPECT_EQ(screen_->screenViewModel()->answeredQuestionsCount(), 1);
  EXPECT_TRUE(submissions().empty());
}

TEST_P(SecurityQuestionsStepTest, ARetryAfterARefusalResendsTheSameThreeAnswers) {
  useScenario(scenarioFile("answers_refused.json"));
  open();
  // This scenario serves four questions, and row 0 each time gives ids 1, 2 and 3.
  EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 4);
  answer(0, "One");
  answer(0, "Two");
  answer(0, "Three");
  auto shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "The answers could not be saved");
  shown->dismiss(false);
  advance(1);
  // After the refusal, the last answer and its question are back on screen, so confirming again
  // resends all three.
  EXPECT_EQ(screen_->answerTF.lock()->text, "Three");
  EXPECT_EQ(question(), "What was the name of your first pet?");

  confirm();
  EXPECT_EQ(bodyOf(waitForPopup()), " Account successfully created");
  const auto sent = submissions();
  // The two bodies are identical, so the retry neither drops nor repeats an answer.
  ASSERT_EQ(sent.size(), 2u);
  const json three = json::array({{{"securityQuestionId", 1}, {"answer", "One"}},
                                  {{"securityQuestionId", 2}, {"answer", "Two"}},
                                  {{"securityQuestionId", 3}, {"answer", "Three"}}});
  EXPECT_EQ(sent[0], three);
  EXPECT_EQ(sent[1], three);
}

TEST_P(SecurityQuestionsStepTest, AListThatCannotServeThreeAnswersOffersRetryAndExit) {
  useScenario(scenarioFile("two_questions.json"));
  open();
  auto shown = waitForPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(bodyOf(shown), "Something went wrong");
  EXPECT_EQ(shown->firstButtonTitle, "Retry");
  EXPECT_EQ(shown->secondButtonTitle, "Exit");
  shown->dismiss(false);
  advance(1);
  // Without a question, a confirmation says so, sends no answer and asks for the list again.
  typeAnswer("Lonely");
  confirm();
  // The error sits under the question field because two questions cannot serve three answers.
  EXPECT_EQ(errorUnder(screen_->questionsTF), "Question is required");
  shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "Something went wrong");

  // A list that does not decode is no better.
  useScenario(R"({"routes": {"/onboarding/SecurityQuestionsInfo": {"body": [{"id": 1}]}}})");
  // tapFirst is Retry, which fetches the list again; this time its entry has no question text.
  tapFirst(shown);
  shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "Something went wrong");

  // Retry with a good list.
  useScenario("{}");
  tapFirst(shown);
  waitFor([&] { return question() == "What was the name of your first school?"; });
  EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 5);
  EXPECT_TRUE(submissions().empty());

  // Exit reports the failure and closes the framework.
  useScenario(R"({"routes": {"/onboarding/SecurityQuestionsInfo": {"body": []}}})");
  // The fixture's reference is dropped before the pop. The fresh screen's first fetch gets the
  // empty list, and tapSecond chooses Exit.
  screen_.reset();
  navigation_->popViewController(false);
  advance(1);
  screen_ = pushStepScreen<SecurityQuestionsViewController>("SecurityQuestionsViewController");
  tapSecond(waitForPopup());
  waitFor([&] { return !frameworkShown(); });
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "unExpectedError");
}

// A list that repeats ids cannot give three different questions: it is as unusable as a short one,
// and says so as soon as it arrives rather than after the second answer.
TEST_P(SecurityQuestionsStepTest, AListWithFewerThanThreeDifferentIdsIsUnusableAtArrival) {
  // Ids 1, 1 and 2 give two different questions, and four entries all with id 4 give one.
  const char* lists[] = {
      R"([{"id": 1, "question": "A"}, {"id": 1, "question": "B"}, {"id": 2, "question": "C"}])",
      R"([{"id": 4, "question": "A"}, {"id": 4, "question": "A"}, {"id": 4, "question": "B"}, {"id": 4, "question": "C"}])",
  };
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    useScenario(std::string(R"({"routes": {"/onboarding/SecurityQuestionsInfo": {"body": )") + list + "}}}");
    if (!screen_) {
      open();
    } else {
      // Later lists are requested again on the same screen through its input.
      screen_->input.send(SecurityQuestionsViewModel::GetQuestions{});
    }
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(bodyOf(shown), "Something went wrong");
    EXPECT_EQ(shown->firstButtonTitle, "Retry");
    EXPECT_EQ(shown->secondButtonTitle, "Exit");
    // No part of an unusable list is offered.
    EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 0);
    shown->dismiss(false);
    advance(1);
  }
  // Retry with a good list; nothing was sent meanwhile.
  useScenario("{}");
  screen_->input.send(SecurityQuestionsViewModel::GetQuestions{});
  waitFor([&] { return question() == "What was the name of your first school?"; });
  EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 5);
  EXPECT_TRUE(submissions().empty());
}

TEST_P(SecurityQuestionsStepTest, ARefusedListShowsTheGatewaysMessageAndTheButtonAsksAgain) {
  useScenario(scenarioFile("questions_refused.json"));
  open();
  auto shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "Security questions are not available");
  shown->dismiss(false);
  advance(1);
  // With no list, the button reads Retry, and confirming fetches the list instead of sending
  // answers.
  EXPECT_EQ(screen_->submitButton.lock()->currentTitle(), "Retry");
  useScenario("{}");
  confirm();
  waitFor([&] { return question() == "What was the name of your first school?"; });
  EXPECT_EQ(screen_->submitButton.lock()->currentTitle(), "Confirm and continue");
  EXPECT_TRUE(submissions().empty());
}

// Each test runs twice, once per environment.
INSTANTIATE_TEST_SUITE_P(Environments, SecurityQuestionsStepTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::testing
