// The update flow's security-question and location items driven as an applicant drives them, in
// the local and the staging environment. The screens are pushed over a caller screen as a passed
// gate pushes them; their update calls reach the in-process gateway through a repository that
// sends them on the onboarding routes of the same wire form.
#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/update/items/update_device_location_view_controller.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/flows/update/items/update_security_questions_view_controller.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "contact_credentials/step_screen_support.h"
#include "platform/device/location_manager.h"
#include "platform/ui/text_range.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;
namespace device = platform::device;
using nlohmann::json;
using Kind = device::LocationSetting::Kind;

// The exact body the success popup must show; expectUpdateSuccess asserts equality with it, so any
// change in the screen's wording fails every success path here.
constexpr const char* kUpdated = "Information Updated Successfully";

// Sends the items' calls on the gateway's onboarding routes, which take the same bodies.
class GatewayUpdateItemsRepository final : public UpdateItemsRepository {
 public:
  // Both onboarding repositories are built on the one request manager passed in, so question and
  // location calls share its routing and every update call is forwarded unchanged on an onboarding
  // route.
  explicit GatewayUpdateItemsRepository(const std::shared_ptr<RequestManagerProtocol>& manager)
      : questions_(std::make_shared<SecurityQuestionsRepositoryImpl>(manager)),
        location_(std::make_shared<LocationRepositoryImpl>(manager)) {}
  platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> getSecurityQuestions() override {
    return questions_->getQuestions();
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> submitSecurityQuestions(
      const std::vector<AnswerdQuestionModel>& questions) override {
    return questions_->submitQuestions(questions);
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> updatLocationInfo(
      const SendLocationInfoRequestModel& model) override {
    return location_->sendLocationInfo(model);
  }

 private:
  std::shared_ptr<SecurityQuestionsRepositoryImpl> questions_;
  std::shared_ptr<LocationRepositoryImpl> location_;
};

class UpdateItemsTest : public StepScreenTest {
 protected:
  // The location service is reset first so a setting left by an earlier test cannot reach this
  // one's screens.
  UpdateItemsTest() {
    device::LocationService::resetForTesting();
    auto& container = DIContainer::shared();
    // One repository instance backs all three use cases, and it is built from the request manager
    // the container already holds.
    auto repository = std::make_shared<GatewayUpdateItemsRepository>(
        container.resolve<RequestManagerProtocol>("RequestManagerProtocol"));
    container.registerService<GetUpdateSecuirtyQuestionsUseCase>(
        std::make_shared<GetUpdateSecuirtyQuestionsUseCase>(repository), "GetUpdateSecuirtyQuestionsUseCase");
    container.registerService<SubmitUpdateSecuirtyQuestionsUseCase>(
        std::make_shared<SubmitUpdateSecuirtyQuestionsUseCase>(repository), "SubmitUpdateSecuirtyQuestionsUseCase");
    container.registerService<SendUpdateLocationInfoUseCase>(
        std::make_shared<SendUpdateLocationInfoUseCase>(repository), "SendUpdateLocationInfoUseCase");
  }
  // Resetting again on teardown keeps the setting that open() installs from carrying into the next
  // test.
  ~UpdateItemsTest() override { device::LocationService::resetForTesting(); }

  // Pushes `screen` over the caller, as a gate that has passed does.
  template <class T>
  std::shared_ptr<T> push(std::shared_ptr<T> screen) {
    // The navigation is presented only on the first push and then reused, so a screen popped and
    // opened again lands on the same stack over the same caller.
    if (!navigation_) navigation_ = presentFramework(caller_);
    navigation_->pushViewController(screen, true);
    // The wait ends once the pushed screen is on top of the stack; the extra step after it lets
    // the screen's first work run before the test touches it.
    waitFor([&] { return navigation_->topViewController() == screen; });
    advance(1);
    return screen;
  }

  // Taps the update success popup's button: success goes to the host and the framework closes.
  void expectUpdateSuccess() {
    // Requires exactly one success report and no failure after the popup's first button is tapped,
    // and the framework must be gone from view.
    auto shown = waitForPopup();
    ASSERT_EQ(bodyOf(shown), kUpdated);
    tapFirst(shown);
    waitFor([&] { return !frameworkShown(); });
    EXPECT_EQ(host_->successes.size(), 1u);
    EXPECT_TRUE(host_->failures.empty());
    EXPECT_FALSE(frameworkShown());
  }
};

class UpdateSecurityQuestionsTest : public UpdateItemsTest {
 protected:
  // Waits until the view model is idle, so the question list has loaded before the test reads the
  // field or the picker.
  void open() {
    screen_ = push(std::make_shared<UpdateSecurityQuestionsViewController>());
    waitFor([&] { return !screen_->screenViewModel()->isBusy(); });
    advance(1);
  }
  std::string question() const { return screen_->questionsTF.lock()->text; }
  // Answers one question: picks the row in picker column 0, replaces the whole answer text, whose
  // length is counted in UTF-16 units, then submits and waits until the screen is idle again.
  void answer(int row, const std::string& text) {
    ASSERT_TRUE(screen_->questionsPicker.lock()->pickRow(row, 0));
    auto field = screen_->answerTF.lock();
    ASSERT_TRUE(field->tap());
    field->replaceCharacters({0, ui::utf16Length(field->text)}, text);
    screen_->dismissKeyboard();
    ASSERT_TRUE(screen_->submitButton.lock()->tap());
    pump();
    waitFor([&] { return !screen_->screenViewModel()->isBusy(); });
  }
  // Only POST bodies count; the list's GET requests on the same route are skipped, and bodies keep
  // the order in which the requests were recorded.
  std::vector<json> submissions() const {
    std::vector<json> bodies;
    for (const auto& request : requestsTo("/onboarding/SecurityQuestionsInfo")) {
      if (request.method == "POST") bodies.push_back(json::parse(request.body));
    }
    return bodies;
  }

  std::shared_ptr<UpdateSecurityQuestionsViewController> screen_;
};

TEST_P(UpdateSecurityQuestionsTest, ThreeAnswersEndTheUpdateWithTheSuccessPopup) {
  open();
  EXPECT_EQ(question(), "What was the name of your first school?");
  answer(2, "Rex");
  // After one answer the picker offers four rows, one fewer than the five of the full list, so the
  // answered question is gone and the field is cleared for the next one.
  EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 4);
  EXPECT_EQ(screen_->answerTF.lock()->text, "");
  // With id 3 removed the rows hold ids 1, 2, 4, 5, so row 0 is id 1; after that the rows are 2,
  // 4, 5 and row 1 is id 4.
  answer(0, "Cairo Academy");
  answer(1, "Giza");
  // All three answers go out in one POST, as an array in the order they were given.
  EXPECT_EQ(submissions(), (std::vector<json>{json::array({{{"securityQuestionId", 3}, {"answer", "Rex"}},
                                                           {{"securityQuestionId", 1}, {"answer", "Cairo Academy"}},
                                                           {{"securityQuestionId", 4}, {"answer", "Giza"}}})}));
  expectUpdateSuccess();
}

TEST_P(UpdateSecurityQuestionsTest, ARefusedSubmissionShowsTheMessageAndARetrySendsThreeAnswers) {
  // In this scenario the third answer's submission is refused, so the popup appears only after the
  // last answer.
  useScenario(scenarioFile("answers_refused.json"));
  open();
  answer(0, "A");
  answer(0, "B");
  answer(0, "C");
  auto refused = waitForPopup();
  EXPECT_EQ(bodyOf(refused), "The answers could not be saved");
  // Dismissing the popup keeps the screen with its answers, so tapping submit again resends
  // without asking anything new.
  refused->dismiss(false);
  advance(1);
  ASSERT_TRUE(screen_->submitButton.lock()->tap());
  pump();
  expectUpdateSuccess();
  auto sent = submissions();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].size(), 3u) << "a retry sends the same three answers, never more";
  // The retry body equals the first one, so the held answers are resent, not appended to.
  EXPECT_EQ(sent[0], sent[1]);
}

TEST_P(UpdateSecurityQuestionsTest, AnUnusableListOffersRetryAndARefusedSessionEnds) {
  useScenario(scenarioFile("two_questions.json"));
  open();
  auto shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "Something went wrong");
  EXPECT_EQ(shown->firstButtonTitle, "Retry");
  EXPECT_EQ(shown->secondButtonTitle, "Exit");
  // The scenario is cleared before Retry is tapped, so the reload gets the default five-question
  // list.
  useScenario("{}");
  tapFirst(shown);
  waitFor([&] { return question() == "What was the name of your first school?"; });
  EXPECT_EQ(screen_->questionsPicker.lock()->numberOfRows(0), 5);

  // A list refused for the session's authentication ends the session with a report.
  useScenario(R"({"routes": {"/onboarding/SecurityQuestionsInfo": {"status": 401, "body": {"message": "expired"}}}})");
  // The old screen is popped and a new one opened, so the list is fetched again under the 401
  // route.
  screen_.reset();
  navigation_->popViewController(false);
  advance(1);
  open();
  tapFirst(waitForPopup());
  waitFor([&] { return !frameworkShown(); });
  EXPECT_EQ(host_->failures.size(), 1u);
  EXPECT_TRUE(host_->successes.empty());
  // No answers were ever posted, because the session ended while the list was being loaded.
  EXPECT_TRUE(submissions().empty());
}

class UpdateLocationTest : public UpdateItemsTest {
 protected:
  void open(device::LocationSetting setting) {
    // The location setting is installed before the push, so the screen sees it from its first use.
    device::LocationService::set(setting);
    screen_ = push(std::make_shared<UpdateDeviceLocationViewController>("UpdateDeviceLocationViewController",
                                                                        frameworkBundle()));
  }
  // The position counts as found once both the map and the start button are visible.
  bool located() const {
    return !screen_->mapView.lock()->isHidden() && !screen_->startButton.lock()->isHidden();
  }
  std::shared_ptr<UpdateDeviceLocationViewController> screen_;
};

TEST_P(UpdateLocationTest, TheFetchedPositionIsSentAsItCameAndEndsTheUpdate) {
  open({.kind = Kind::position, .coordinate = {30.0444, 31.2357}});
  ASSERT_TRUE(screen_->startButton.lock()->tap());
  ASSERT_TRUE(waitFor([&] { return located(); }));
  // The first tap only locates; the same button then reads Continue, and its next tap sends the
  // position.
  EXPECT_EQ(screen_->startButton.lock()->currentTitle().value_or(""), "Continue");
  ASSERT_TRUE(screen_->startButton.lock()->tap());
  screen_->continueClicked();  // a second tap while the position is on its way does nothing
  auto sent = requestsTo("/onboarding/LocationInfo");
  expectUpdateSuccess();
  sent = requestsTo("/onboarding/LocationInfo");
  ASSERT_EQ(sent.size(), 1u);
  // The coordinates travel as strings with the same digits as the given doubles.
  EXPECT_EQ(json::parse(sent[0].body), (json{{"latitude", "30.0444"}, {"longitude", "31.2357"}}));
}

TEST_P(UpdateLocationTest, FailuresOfTheSubmissionAreShownAndOnlyAnAuthenticationFailureEndsTheSession) {
  struct Case {
    const char* name;
    std::string scenario;
    bool endsSession;
  };
  const Case cases[] = {
      {"refused", scenarioFile("location_refused.json"), false},
      {"undecodable", R"({"routes": {"/onboarding/LocationInfo": {"raw": "<html>", "contentType": "text/html"}}})",
       false},
      {"authentication", R"({"routes": {"/onboarding/LocationInfo": {"status": 401, "body": {"message": "expired"}}}})",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Failures are cleared so each case counts only its own reports.
    host_->failures.clear();
    useScenario(c.scenario);
    // Every case reuses the one navigation; cases that keep the session pop their screen at the
    // end, so the next push starts from the caller again.
    open({.kind = Kind::position, .coordinate = {30, 31}});
    ASSERT_TRUE(screen_->startButton.lock()->tap());
    ASSERT_TRUE(waitFor([&] { return located(); }));
    ASSERT_TRUE(screen_->startButton.lock()->tap());
    auto shown = waitForPopup();
    // Every failure kind must show a popup whose body is not empty.
    ASSERT_TRUE(shown);
    EXPECT_FALSE(bodyOf(shown).empty());
    if (!c.endsSession) {
      shown->dismiss(false);
      advance(1);
      EXPECT_TRUE(host_->failures.empty());
      EXPECT_FALSE(screen_->startButton.lock()->isHidden()) << "the screen stays with its continue button";
      navigation_->popViewController(false);
      pump();
      continue;
    }
    // The authentication case comes last, because tapping its popup closes the framework for the
    // rest of the loop.
    tapFirst(shown);
    {
      waitFor([&] { return !frameworkShown(); });
      EXPECT_EQ(host_->failures.size(), 1u) << "an authentication failure ends the session with a report";
      EXPECT_FALSE(frameworkShown());
    }
  }
  // Default routes are restored after the loop.
  useScenario("{}");
}

// Each test runs once for each named environment.
INSTANTIATE_TEST_SUITE_P(Environments, UpdateSecurityQuestionsTest, ::testing::Values("local", "staging"));
INSTANTIATE_TEST_SUITE_P(Environments, UpdateLocationTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::testing
