// The onboarding step engine against an in-process gateway: the current-step call, the server's
// answer table, the step-change log and the order of the main-queue work.
#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/engine/configurations_repo.h"
#include "TalvexFramework/engine/get_current_step_use_case.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexFramework/networking/factory/api_manager_factory.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "engine_test_support.h"
#include "gateway/gateway.h"
#include "support/local_gateway.h"

namespace talvex::testing {
namespace {

using platform::dispatch::RunLoop;

// Passes every request on, noting for each log send its token and how many step screens had been
// built by then.
class RecordingAPIManager : public APIManagerProtocol {
 public:
  // One entry per log send: the token it went out with and the screen count at that moment.
  struct LogSend {
    std::string token;
    int screensBuiltBefore;
  };
  explicit RecordingAPIManager(std::shared_ptr<APIManagerProtocol> inner) : inner_(std::move(inner)) {}

  // Only sends to "/Auth/LogPayload" are recorded; every request, recorded or not, is passed on to
  // the inner manager unchanged.
  platform::reactive::AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol& request,
                                                                           const std::string& token) override {
    if (request.path() == "/Auth/LogPayload") {
      // The mutex guards logs_ between this method and logs(); logs() returns a copy, so the test
      // never reads the vector while it is being changed.
      std::lock_guard lock(mutex_);
      // The counter is read when the log is sent, so a test can compare it with the count before
      // fetch and find out whether a screen was built before the log went out.
      logs_.push_back({token, screensBuilt().load()});
    }
    return inner_->requestData(request, token);
  }
  // Downloads are passed on without being recorded.
  platform::reactive::AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol& request,
                                                                       const std::string& token,
                                                                       const std::string& fileName) override {
    return inner_->downloadFile(request, token, fileName);
  }
  std::vector<LogSend> logs() const {
    std::lock_guard lock(mutex_);
    return logs_;
  }

 private:
  std::shared_ptr<APIManagerProtocol> inner_;
  mutable std::mutex mutex_;
  std::vector<LogSend> logs_;
};

class EngineCurrentStepTest : public EngineTest {
 protected:
  // If the gateway fails to start, the ASSERT stops SetUp. The screen-built hook records, for each
  // step screen built, whether the caller's loader is still on screen;
  // TheMoveOrTheFinishRunsBeforeTheLoaderIsRemoved reads this record.
  void SetUp() override {
    gateway_ = startLocalGateway();
    ASSERT_TRUE(gateway_);
    tokens_->saveAccessToken(APIToken{.accessToken = "session-token"});
    presentCaller();
    onScreenBuilt() = [this] { loaderAtBuild_.push_back(caller_->loaderShown()); };
  }
  // The engine is released and the main queue pumped first, so that queued engine work has run
  // before the gateway stops.
  void TearDown() override {
    engine_.reset();
    pump();
    stopLocalGateway(gateway_);
  }

  // The gateway answers the current-step call with `reply` (a scenario route object).
  void answer(const std::string& reply) {
    std::string error;
    // On a parse failure, the ASSERT below prints the parser's error text.
    auto scenario = gateway::Scenario::fromJsonText(
        R"({"requireToken": false, "routes": {"/onboarding/Request/GetCurrentStep": )" + reply + "}}", &error);
    ASSERT_TRUE(scenario) << error;
    gateway_->setScenario(std::move(*scenario));
  }
  // Each engine gets a fresh RequestManager over the shared recording API manager and token store.
  // The same api_ also goes in directly, so log sends are recorded as well.
  std::shared_ptr<AppConfigurationsViewModel> newEngine() {
    auto requestManager = std::make_shared<RequestManager>(api_, tokens_);
    return std::make_shared<AppConfigurationsViewModel>(
        std::make_shared<GetCurrentStepUseCase>(std::make_shared<ConfigurationsRepoImpl>(requestManager)), api_);
  }
  // Asks for the current step and runs the main queue until the loader is gone again. The first
  // pump places the loader (the reply may already have removed it again by its end).
  void fetch() {
    engine_->fetchCurrentStep(caller_);
    pump();
    // runUntil reports failure if the loader never disappears, and the ASSERT then ends the test.
    // The last pump runs work queued after the loader was removed, such as a popup.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !caller_->loaderShown(); }));
    pump();
  }
  // The requests of `route` recorded so far, waiting up to 10 s for at least `count`.
  std::vector<gateway::RecordedRequest> recorded(const std::string& route, std::size_t count) {
    // Polls every 2 ms. At the deadline it returns whatever it has found, so callers must still
    // check the size.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (true) {
      std::vector<gateway::RecordedRequest> found;
      for (auto& request : gateway_->requests())
        if (request.route == route) found.push_back(std::move(request));
      // Stops as soon as at least count matching requests exist; it can therefore return more than
      // count.
      if (found.size() >= count || std::chrono::steady_clock::now() > deadline) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::shared_ptr<AccessTokenManager> tokens_ = std::make_shared<AccessTokenManager>();
  std::shared_ptr<RecordingAPIManager> api_ =
      std::make_shared<RecordingAPIManager>(APIManagerFactory(InternalEnvironment::local, nullptr).makeAPIManager());
  // Initialised by calling newEngine, which reads api_ and tokens_; this works only because those
  // members are declared, and so initialised, before engine_.
  std::shared_ptr<AppConfigurationsViewModel> engine_ = newEngine();
  std::vector<bool> loaderAtBuild_;
};

using ScreenCheck = bool (*)(const std::shared_ptr<platform::ui::UIViewController>&);

// One row of the answer table: the step already shown, the dynamic list before the call, the reply
// body, the expected screen and log name, and the list after the call.
struct AnswerCase {
  const char* name;
  std::int64_t shownStep;  // 0: no step shown yet
  std::vector<std::int64_t> list;
  const char* body;
  ScreenCheck pushes;                     // null: the registration success popup instead
  std::optional<std::string> loggedName;  // nullopt: no log
  std::vector<std::int64_t> listAfter;
};

// How the rows work out: for "resumed request", steps 1 to 3 are trimmed and step 4 is shown and
// dropped, which leaves {9}. A current step that is not in the list is still shown, and the list
// is kept. When the current step is the one already shown, the next step (9, AML) is pushed, but
// the log still names the current step. Status 3, a missing current step, or a step with no type
// all end with the registration popup, send no log and keep the list.
TEST_F(EngineCurrentStepTest, TheServersAnswerMovesToItsStepOrEndsTheOnboarding) {
  const AnswerCase cases[] = {
      {"resumed request",
       0,
       {1, 2, 3, 4, 9},
       R"({"currentStepSettings": {"registrationStepId": 4, "registrationStepName": "Email"},
           "nextStepSettings": {"registrationStepId": 9}})",
       &is<AddEmailViewController>,
       "Email",
       {9}},
      {"current step not listed",
       0,
       {2, 9},
       R"({"currentStepSettings": {"registrationStepId": 4}})",
       &is<AddEmailViewController>,
       "",
       {2, 9}},
      {"current step already shown",
       4,
       {},
       R"({"currentStepSettings": {"registrationStepId": 4, "registrationStepName": "Email"},
           "nextStepSettings": {"registrationStepId": 9, "registrationStepName": "AML"}})",
       &is<AMLCheckViewController>,
       "Email",
       {}},
      {"status 3",
       0,
       {3},
       R"({"currentStepSettings": {"registrationStepId": 4}, "nextStepSettings": {"registrationStepId": 9},
           "status": 3})",
       nullptr,
       std::nullopt,
       {3}},
      {"status 3 on the shown step",
       4,
       {},
       R"({"currentStepSettings": {"registrationStepId": 4}, "nextStepSettings": {"registrationStepId": 9},
           "status": 3})",
       nullptr,
       std::nullopt,
       {}},
      {"no current step", 0, {3}, R"({"nextStepSettings": {"registrationStepId": 9}})", nullptr, std::nullopt, {3}},
      {"current step without a type",
       0,
       {3},
       R"({"currentStepSettings": {"registrationStepId": 11}, "nextStepSettings": {"registrationStepId": 9}})",
       nullptr,
       std::nullopt,
       {3}},
      {"shown step without a next one",
       4,
       {},
       R"({"currentStepSettings": {"registrationStepId": 4}})",
       nullptr,
       std::nullopt,
       {}},
      {"next step without a type",
       4,
       {},
       R"({"currentStepSettings": {"registrationStepId": 4}, "nextStepSettings": {"registrationStepId": 11}})",
       nullptr,
       std::nullopt,
       {}},
  };
  // Each row starts from a clean state: the popup is closed, time is advanced past the last push,
  // the navigation stack is popped back, the events are cleared and a new engine is made.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closePopup();
    advance(1);  // the push before has ended
    navigation_->popToRootViewController(false);
    caller_->events.clear();
    engine_ = newEngine();
    // Navigating with a throwaway Caller that is in no navigation controller only sets the shown
    // step id; nothing is pushed, and the fixture's caller records no event.
    if (c.shownStep) engine_->navigate(step(c.shownStep), std::make_shared<Caller>());
    std::vector<StepModel> list;
    for (auto id : c.list) list.push_back(step(id));
    engine_->setDynamicSteps(list);
    answer(std::string(R"({"body": )") + c.body + "}");
    // api_ keeps its records across rows, so the counts are taken as baselines before this fetch.
    const auto logsBefore = api_->logs().size();
    const int builtBefore = screensBuilt();

    fetch();

    const auto logs = api_->logs();
    if (c.pushes) {
      ASSERT_EQ(pushed().size(), 1u);
      EXPECT_TRUE(c.pushes(pushed()[0]));
      EXPECT_TRUE(caller_->events.empty());
    } else {
      EXPECT_TRUE(pushed().empty());
      EXPECT_EQ(caller_->events, std::vector<std::string>{"registration"});
      EXPECT_TRUE(popup());
    }
    std::vector<StepModel> expectedList;
    for (auto id : c.listAfter) expectedList.push_back(step(id));
    EXPECT_EQ(idsOf(engine_->dynamicSteps()), idsOf(expectedList));
    if (!c.loggedName) {
      EXPECT_EQ(logs.size(), logsBefore);
      continue;
    }
    ASSERT_EQ(logs.size(), logsBefore + 1);
    // The log goes out with an empty token, and the gateway receives it with no Authorization
    // value or an empty one.
    EXPECT_EQ(logs.back().token, "");
    EXPECT_EQ(logs.back().screensBuiltBefore, builtBefore) << "the log goes out before the screen is built";
    // Waits until the gateway has received as many log posts as the recorder saw, so sent.back()
    // is the log of this row.
    const auto sent = recorded("/Auth/LogPayload", logs.size());
    ASSERT_EQ(sent.size(), logs.size());
    EXPECT_EQ(nlohmann::json::parse(sent.back().body).at("payload").get<std::string>(),
              AppConfigurationsViewModel::stepChangeLog(*c.loggedName));
    const auto authorization = sent.back().header("Authorization");
    EXPECT_TRUE(!authorization || authorization->empty()) << *authorization;
  }
}

// The step name's quotes appear in the payload as they are, inside the quoted "Added Step: ..."
// line, and are not escaped. The log is a POST, while the current-step call is a GET with no query
// that carries the bearer token.
TEST_F(EngineCurrentStepTest, TheLogNamesTheAnswersCurrentStepByteForByte) {
  engine_->navigate(step(4), std::make_shared<Caller>());
  answer(R"({"body": {"currentStepSettings": {"registrationStepId": 4, "registrationStepName": "E-mail \"OTP\""},
                      "nextStepSettings": {"registrationStepId": 9, "registrationStepName": "AML"}}})");
  fetch();
  const auto sent = recorded("/Auth/LogPayload", 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(nlohmann::json::parse(sent[0].body),
            nlohmann::json({{"payload",
                             "THE REQUEST\n***************************************\nEndpoint: GetCurrentRequest\n"
                             "BODY:\n\"Added Step: E-mail \"OTP\"\"\n***************************************"}}));
  const auto asked = recorded("/onboarding/Request/GetCurrentStep", 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].method, "GET");
  EXPECT_EQ(asked[0].query, "");
  EXPECT_EQ(asked[0].header("Authorization"), "Bearer session-token");
}

// In the first fetch, step 2 is trimmed and step 3 is pushed while the loader is still showing. In
// the second fetch, status 3 raises the registration event while the loader is still up, which
// shows that the move or the finish runs before the loader is removed.
TEST_F(EngineCurrentStepTest, TheMoveOrTheFinishRunsBeforeTheLoaderIsRemoved) {
  engine_->setDynamicSteps(steps({2, 3}));
  answer(R"({"body": {"currentStepSettings": {"registrationStepId": 3}}})");
  fetch();
  ASSERT_EQ(pushed().size(), 1u);
  EXPECT_TRUE(is<AddMobileNumberViewController>(pushed()[0]));
  EXPECT_EQ(loaderAtBuild_, std::vector<bool>{true});
  EXPECT_TRUE(engine_->dynamicSteps().empty()) << "step 2 trimmed, step 3 dropped once shown";
  EXPECT_EQ(engine_->currentStepId(), 3);

  answer(R"({"body": {"status": 3}})");
  fetch();
  EXPECT_EQ(caller_->events, std::vector<std::string>{"registration"});
  EXPECT_EQ(caller_->loaderAtEvent, std::vector<bool>{true});
}

// With emailOtp as the host's exit step, the server confirms the shown step 4. The log is sent
// first, and then the move to 9 is replaced by the step success popup, so the current step stays
// 4. The second fetch shows that status 3 still ends with registration.
TEST_F(EngineCurrentStepTest, TheExitRuleAppliesToTheServersStepAfterItsLog) {
  setHostOptions(StepType::emailOtp);
  engine_->navigate(step(4), std::make_shared<Caller>());
  answer(
      R"({"body": {"currentStepSettings": {"registrationStepId": 4}, "nextStepSettings": {"registrationStepId": 9}}})");
  fetch();
  EXPECT_EQ(api_->logs().size(), 1u);
  EXPECT_EQ(caller_->events, std::vector<std::string>{"stepSuccess"});
  EXPECT_TRUE(pushed().empty());
  EXPECT_EQ(engine_->currentStepId(), 4);

  closePopup();
  caller_->events.clear();
  answer(R"({"body": {"currentStepSettings": {"registrationStepId": 4}, "status": 3}})");
  fetch();
  EXPECT_EQ(caller_->events, std::vector<std::string>{"registration"});
}

// Shown is the caller's event string, in the form "error:<error type>:<message>".
struct FailureCase {
  const char* reply;
  const char* shown;
};

// Each failure removes the loader before the error event. The 500 reply maps to
// InternalServerError, 401 to AuthError, 400 to ServerError with the server's message, a dropped
// connection to ConnectionError, and an undecodable body, including status sent as a string, to
// UnExpectedError. No failure sends a log.
TEST_F(EngineCurrentStepTest, AFailedCallRemovesTheLoaderAndShowsAnError) {
  const FailureCase cases[] = {
      {R"({"status": 500})", "error:TalvexFramework.InternalServerError:unExpectedError"},
      {R"({"status": 401, "body": {"message": "expired"}})", "error:TalvexFramework.AuthError:expired"},
      {R"({"status": 400, "body": {"message": "bad request"}})", "error:TalvexFramework.ServerError:bad request"},
      {R"({"drop": true})", "error:TalvexFramework.ConnectionError:noConnection"},
      // Replies that do not decode are shown as unexpected rather than dropped.
      {R"({"raw": "[]", "contentType": "application/json"})", "error:TalvexFramework.UnExpectedError:unExpectedError"},
      {R"({"body": {"status": "3"}})", "error:TalvexFramework.UnExpectedError:unExpectedError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    closePopup();
    caller_->events.clear();
    caller_->loaderAtEvent.clear();
    engine_->setDynamicSteps({});
    answer(c.reply);
    fetch();
    EXPECT_EQ(caller_->events, std::vector<std::string>{c.shown});
    EXPECT_EQ(caller_->loaderAtEvent, std::vector<bool>{false}) << "the loader goes first";
    EXPECT_TRUE(pushed().empty());
  }
  EXPECT_TRUE(api_->logs().empty());
}

// The splash screen and the tutorial hand over to the engine and offer no way on of their own.
class HandOverCaller : public Caller {
 public:
  // Returning false changes how the engine handles failures and steps that show nothing for this
  // caller, as the two tests below show.
  bool hasOwnWayOn() const override { return false; }
};

// Steps that show nothing (5, and 1 with only setting 8) are passed over. When nothing is left to
// show, the flow ends in an Exit popup instead of another current-step call, whether the call
// started from a hand-over caller or from a step screen.
TEST_F(EngineCurrentStepTest, AnAnswerLeadingOnlyToStepsThatShowNothingEndsInAnExitPopupNotAnotherCall) {
  struct Case {
    const char* name;
    bool handOver;
    std::vector<StepModel> list;
    const char* body;
  };
  const Case cases[] = {
      {"splash, device saving", true, {}, R"({"currentStepSettings": {"registrationStepId": 5}})"},
      {"splash, device saving and a personal confirmation without screens",
       true,
       {step(5), step(1, {{8}})},
       R"({"currentStepSettings": {"registrationStepId": 5}})"},
      {"step screen, a personal confirmation without screens",
       false,
       {},
       R"({"currentStepSettings": {"registrationStepId": 1}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_->failures.clear();
    gateway_->clearRequests();
    std::shared_ptr<Caller> caller = c.handOver ? std::make_shared<HandOverCaller>() : std::make_shared<Caller>();
    // The returned navigation must be kept alive for the framework to stay presented during the
    // row.
    auto navigation = presentFramework(caller);
    engine_ = newEngine();
    engine_->setDynamicSteps(c.list);
    answer(std::string(R"({"body": )") + c.body + "}");

    engine_->fetchCurrentStep(caller);
    // Two separate waits: the popup may appear before the loader is gone.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return popup() != nullptr; }));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !caller->loaderShown(); }));
    pump();
    EXPECT_EQ(popup()->bodyText, "unExpectedError");
    EXPECT_EQ(popup()->firstButtonTitle, "Exit");
    EXPECT_TRUE(caller->events.empty()) << "neither the success popup nor the step's screen";
    // Runs the main loop for 200 ms with a predicate that never holds, giving any repeated
    // current-step request time to reach the gateway before the count is checked.
    RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(recorded("/onboarding/Request/GetCurrentStep", 1).size(), 1u) << "the server is not asked again";

    // Exit reports one failure to the host, with the popup's message, and closes the framework.
    tapFirst(popup());
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), "unExpectedError");
    EXPECT_FALSE(frameworkShown()) << "the exit closes the framework";
  }
}

// The splash screen (tutorial skipped) and the tutorial have no way on of their own: a current
// step that cannot be had is offered again, or the applicant leaves with the failure reported.
TEST_F(EngineCurrentStepTest, OnAScreenWithNoWayOnAFailedCallOffersRetryAndExit) {
  struct Case {
    const char* reply;
    const char* message;
  };
  const Case cases[] = {
      {R"({"status": 500})", "unExpectedError"},
      {R"({"drop": true})", "noConnection"},
      {R"({"raw": "[]", "contentType": "application/json"})", "unExpectedError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    host_->failures.clear();
    gateway_->clearRequests();
    auto caller = std::make_shared<HandOverCaller>();
    auto navigation = presentFramework(caller);
    engine_ = newEngine();
    answer(c.reply);
    engine_->fetchCurrentStep(caller);
    // A single wait for both conditions, because the popup and the removal of the loader may come
    // in either order.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return popup() != nullptr && !caller->loaderShown(); }));
    pump();
    EXPECT_EQ(popup()->bodyText, c.message);
    EXPECT_EQ(popup()->firstButtonTitle, "Retry");
    EXPECT_EQ(popup()->secondButtonTitle, "Exit");
    EXPECT_FALSE(popup()->hasCloseButton);
    EXPECT_TRUE(caller->events.empty()) << "not the base popup with its \"Done\"";

    // "Retry" asks again; the same failure offers the same choice, in a popup of its own (the
    // second may come before a wait could see the first one gone).
    const std::shared_ptr<CustomPopupVC> first = popup();
    tapFirst(first);
    ASSERT_TRUE(RunLoop::main().runUntil([&] {
      auto shown = popup();
      return shown != nullptr && shown != first && !caller->loaderShown();
    }));
    // At least two calls: Retry sent the request again.
    EXPECT_GE(recorded("/onboarding/Request/GetCurrentStep", 2).size(), 2u);
    pump();
    EXPECT_EQ(popup()->secondButtonTitle, "Exit");
    // Retry reports nothing to the host; only Exit does.
    EXPECT_TRUE(host_->failures.empty());

    // "Exit" reports the failure, then closes the framework.
    tapSecond(popup());
    ASSERT_EQ(host_->failures.size(), 1u);
    EXPECT_EQ(host_->failures[0].errorMessage(), c.message);
    // The framework is closed on the main loop, so the test waits for it instead of checking at
    // once.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !frameworkShown(); }));
  }

  // An ended session keeps its own popup: "Exit" alone, which reports and closes.
  host_->failures.clear();
  auto caller = std::make_shared<HandOverCaller>();
  auto navigation = presentFramework(caller);
  engine_ = newEngine();
  answer(R"({"status": 401, "body": {"message": "expired"}})");
  engine_->fetchCurrentStep(caller);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return popup() != nullptr && !caller->loaderShown(); }));
  pump();
  EXPECT_EQ(caller->events, std::vector<std::string>{"error:TalvexFramework.AuthError:expired"});
  EXPECT_EQ(popup()->firstButtonTitle, "Exit");
  EXPECT_FALSE(popup()->secondButtonTitle);
  tapFirst(popup());
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures[0].errorMessage(), "expired");
}

}  // namespace
}  // namespace talvex::testing
