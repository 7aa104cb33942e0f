// The onboarding step engine's local moves: which screens each step pushes, the order in which the
// list is used up, the host's exit step, and the steps that show nothing.
#include <atomic>

#include <gtest/gtest.h>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/configurations_repo.h"
#include "TalvexFramework/engine/get_current_step_use_case.h"
#include "TalvexFramework/networking/api/api_manager_protocol.h"
#include "engine_test_support.h"
#include "uikit/scoped_bundle.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;

// Counts current-step calls; the reply never comes.
class PendingRepo : public ConfigurationsRepo {
 public:
  // Returns a default-constructed publisher and only counts the calls, so a fetch stays pending
  // and the tests can check whether the server was asked.
  platform::reactive::AnyPublisher<GetCurrentStepResponseModel> getCurrentStep() override {
    ++calls;
    return {};
  }
  std::atomic<int> calls{0};
};

// Counts log sends; they never complete.
class SilentAPIManager : public APIManagerProtocol {
 public:
  // Counts every requestData call, log sends included, and returns a default-constructed
  // publisher; downloads are not counted.
  platform::reactive::AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol&,
                                                                           const std::string&) override {
    ++calls;
    return {};
  }
  platform::reactive::AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol&, const std::string&,
                                                                       const std::string&) override {
    return {};
  }
  std::atomic<int> calls{0};
};

class EngineNavigationTest : public EngineTest {
 protected:
  // The caller is presented in the constructor, before the members' engine is used by any test.
  EngineNavigationTest() { presentCaller(); }

  void setExitStep(std::optional<StepType> exitStep, std::optional<TalvexForcedDocumentType> forced = std::nullopt) {
    setHostOptions(exitStep, forced);
  }
  // The shown step has succeeded, some time after its screen came in.
  void next() {
    // Advancing time first lets the previous push finish before the next move.
    advance(1);
    engine_->navigateToNextStep(caller_);
    pump();
  }

  std::shared_ptr<PendingRepo> repo_ = std::make_shared<PendingRepo>();
  std::shared_ptr<SilentAPIManager> api_ = std::make_shared<SilentAPIManager>();
  // Initialised from repo_ and api_, which are declared above it and are therefore built first.
  std::shared_ptr<AppConfigurationsViewModel> engine_ =
      std::make_shared<AppConfigurationsViewModel>(std::make_shared<GetCurrentStepUseCase>(repo_), api_);
};

using ScreenCheck = bool (*)(const std::shared_ptr<ui::UIViewController>&);

struct StepCase {
  std::int64_t id;
  ScreenCheck screen;  // null: nothing is pushed
};

// Each step id, placed alone in a fresh list, pushes its own first screen. Step 5 pushes nothing,
// the shown step stays in the list, the caller gets no event, and the server is never asked.
TEST_F(EngineNavigationTest, EachStepTypePushesItsFirstScreen) {
  const StepCase cases[] = {
      {2, &is<FaceRecognitionPrescanViewController>},
      {3, &is<AddMobileNumberViewController>},
      {4, &is<AddEmailViewController>},
      {5, nullptr},
      {6, &is<DeviceLocationViewController>},
      {7, &is<SecurityQuestionsViewController>},
      {8, &is<PasswordViewController>},
      {9, &is<AMLCheckViewController>},
      {10, &is<TermsAndConditionsViewController>},
      {12, &is<ElectronicSignatureSelectionViewController>},
      {13, &is<NTRACheckViewController>},
      {14, &is<CSOCheckViewController>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.id));
    advance(1);  // the push before has ended
    navigation_->popToRootViewController(false);
    auto engine = std::make_shared<AppConfigurationsViewModel>(std::make_shared<GetCurrentStepUseCase>(repo_), api_);
    engine->setDynamicSteps({step(c.id)});
    engine->navigateToNextStep(caller_);
    pump();
    EXPECT_EQ(engine->currentStepId(), c.id);
    EXPECT_EQ(engine->currentViewController(), caller_);
    EXPECT_EQ(idsOf(engine->dynamicSteps()), idsOf({step(c.id)})) << "the shown step stays until the next move";
    if (c.screen) {
      ASSERT_EQ(pushed().size(), 1u);
      EXPECT_TRUE(c.screen(pushed()[0]));
    } else {
      EXPECT_TRUE(pushed().empty());
    }
  }
  EXPECT_TRUE(caller_->events.empty());
  EXPECT_EQ(repo_->calls, 0);
}

// settings are the document settings of step 1, forced is the host's forced document type, and
// screens are the pushes expected, in order.
struct DocumentCase {
  std::vector<std::int64_t> settings;
  std::optional<TalvexForcedDocumentType> forced;
  std::vector<ScreenCheck> screens;
};

TEST_F(EngineNavigationTest, APersonalConfirmationStepPushesOneScreenPerDocumentSetting) {
  using F = TalvexForcedDocumentType;
  const ScreenCheck nationalId = &is<NationalIdPreScanViewController>;
  const ScreenCheck passport = &is<PassportPreScanViewController>;
  const ScreenCheck chooser = &is<NationalIdOrPassportViewController>;
  // Traced rows: 4 gives the national ID screen and 5 the passport screen; {4, 5} gives both, in
  // that order. 6 gives the chooser unless a national ID or passport type is forced, and the
  // deafult value acts like none. 7 gives national ID. Settings without a screen, such as 8, 9 or
  // 2, add nothing, so {8, 5} gives the passport screen only.
  const DocumentCase cases[] = {
      {{4}, std::nullopt, {nationalId}},
      {{5}, std::nullopt, {passport}},
      {{4, 5}, std::nullopt, {nationalId, passport}},
      {{6}, std::nullopt, {chooser}},
      {{6}, F::deafult, {chooser}},
      {{6}, F::nationalId, {nationalId}},
      {{6}, F::passport, {passport}},
      {{7}, std::nullopt, {nationalId}},
      {{8, 5}, std::nullopt, {passport}},
      {{9, 2, 4}, std::nullopt, {nationalId}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("settings " + ::testing::PrintToString(c.settings) + " forced " +
                 std::string(c.forced ? rawValue(*c.forced) : "none"));
    // Reset on every row, so a forced type from one row does not carry into the next.
    setExitStep(std::nullopt, c.forced);
    advance(1);  // the push before has ended
    navigation_->popToRootViewController(false);
    auto engine = std::make_shared<AppConfigurationsViewModel>(std::make_shared<GetCurrentStepUseCase>(repo_), api_);
    engine->setDynamicSteps({step(1, c.settings), step(2)});
    engine->navigateToNextStep(caller_);
    pump();
    EXPECT_EQ(engine->currentStepId(), 1);
    const auto shown = pushed();
    ASSERT_EQ(shown.size(), c.screens.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(c.screens[i](shown[i])) << "screen " << i;
  }
}

// The shown step leaves the list only on the following move: after the first call the list is
// still {1, 2, 3}. Each call then shows one step. The fourth call empties the list and asks the
// server once, and configurationSteps stays at three entries throughout.
TEST_F(EngineNavigationTest, WalksTheListOneStepPerCallAndAsksTheServerAtItsEnd) {
  engine_->setConfigurationSteps({step(1, {{4}}), step(2), step(3)});
  engine_->setDynamicSteps({step(1, {{4}}), step(2), step(3)});

  next();
  EXPECT_EQ(idsOf(engine_->dynamicSteps()), idsOf(steps({1, 2, 3})));
  ASSERT_EQ(pushed().size(), 1u);
  EXPECT_TRUE(is<NationalIdPreScanViewController>(pushed().back()));

  next();
  EXPECT_EQ(idsOf(engine_->dynamicSteps()), idsOf(steps({2, 3})));
  EXPECT_TRUE(is<FaceRecognitionPrescanViewController>(pushed().back()));
  EXPECT_EQ(engine_->currentStepId(), 2);

  next();
  EXPECT_TRUE(is<AddMobileNumberViewController>(pushed().back()));
  EXPECT_EQ(repo_->calls, 0);

  next();
  EXPECT_TRUE(engine_->dynamicSteps().empty());
  EXPECT_EQ(repo_->calls, 1) << "an empty list asks the server";
  EXPECT_EQ(pushed().size(), 3u);
  EXPECT_EQ(engine_->configurationSteps().size(), 3u) << "the engine never touches the whole list";
}

// The exit step is still shown when it is reached. Moving on from it gives the step success popup
// instead of the next screen, keeps step 3 in the list and asks the server nothing.
TEST_F(EngineNavigationTest, TheHostsExitStepEndsTheFlowWithTheStepSuccessPopup) {
  setExitStep(StepType::smileLiveness);
  engine_->setDynamicSteps(steps({2, 3}));
  next();
  ASSERT_EQ(pushed().size(), 1u);
  EXPECT_TRUE(caller_->events.empty()) << "the rule never applies to the first move";

  next();
  EXPECT_EQ(caller_->events, std::vector<std::string>{"stepSuccess"});
  EXPECT_EQ(pushed().size(), 1u) << "the phone screen is not shown";
  EXPECT_EQ(engine_->currentStepId(), 2);
  EXPECT_EQ(idsOf(engine_->dynamicSteps()), idsOf(steps({3})));
  EXPECT_EQ(repo_->calls, 0);
}

// Step 5 becomes current and shows nothing; the next call drops it and shows 9, which stays in the
// list while shown.
TEST_F(EngineNavigationTest, SavingTheDeviceShowsNothingAndTheNextCallMovesOn) {
  engine_->setDynamicSteps(steps({5, 9}));
  next();
  EXPECT_EQ(engine_->currentStepId(), 5);
  EXPECT_TRUE(pushed().empty());
  EXPECT_TRUE(caller_->events.empty());

  next();
  EXPECT_EQ(engine_->currentStepId(), 9);
  ASSERT_EQ(pushed().size(), 1u);
  EXPECT_TRUE(is<AMLCheckViewController>(pushed()[0]));
  EXPECT_EQ(idsOf(engine_->dynamicSteps()), idsOf(steps({9})));
}

// Ids 11, 0 and 15 have no step type and are dropped in the first move, so step 3 is shown with
// the list {3}. The next move empties the list and asks the server.
TEST_F(EngineNavigationTest, StepsWithoutAStepTypeAreDroppedInsteadOfStallingTheFlow) {
  engine_->setDynamicSteps({step(11), step(0), step(3), step(15)});
  next();
  EXPECT_EQ(engine_->currentStepId(), 3);
  ASSERT_EQ(pushed().size(), 1u);
  EXPECT_TRUE(is<AddMobileNumberViewController>(pushed()[0]));
  EXPECT_EQ(idsOf(engine_->dynamicSteps()), idsOf(steps({3})));

  next();
  EXPECT_TRUE(engine_->dynamicSteps().empty());
  EXPECT_EQ(repo_->calls, 1);
}

// Step 1 with no settings, only setting 8, settings {1, 2} or an empty list shows no document
// screen and is passed over to step 9 within the same call.
TEST_F(EngineNavigationTest, APersonalConfirmationStepWithoutADocumentScreenMovesStraightOn) {
  const std::optional<std::vector<std::int64_t>> settingsWithoutScreen[] = {std::nullopt, {{8}}, {{1, 2}}, {{}}};
  for (const auto& settings : settingsWithoutScreen) {
    SCOPED_TRACE(::testing::PrintToString(settings));
    advance(1);  // the push before has ended
    navigation_->popToRootViewController(false);
    auto engine = std::make_shared<AppConfigurationsViewModel>(std::make_shared<GetCurrentStepUseCase>(repo_), api_);
    engine->setDynamicSteps({step(1, settings), step(9)});
    engine->navigateToNextStep(caller_);
    pump();
    EXPECT_EQ(engine->currentStepId(), 9);
    ASSERT_EQ(pushed().size(), 1u);
    EXPECT_TRUE(is<AMLCheckViewController>(pushed()[0]));
    EXPECT_EQ(idsOf(engine->dynamicSteps()), idsOf(steps({9})));
  }

  // The last step of the list: the server is asked what comes next.
  engine_->setDynamicSteps({step(1, {{8}})});
  next();
  EXPECT_EQ(engine_->currentStepId(), 1);
  EXPECT_EQ(repo_->calls, 1);
}

// The splash screen and the tutorial hand over to the engine and offer no way on of their own.
class HandOverCaller : public Caller {
 public:
  bool hasOwnWayOn() const override { return false; }
};

// From a hand-over caller, a step that shows nothing is skipped rather than left current. Only
// when the whole list shows nothing does the last step stay current while the server is asked.
TEST_F(EngineNavigationTest, FromTheSplashOrTheTutorialStepsThatShowNothingArePassedOver) {
  auto handOver = std::make_shared<HandOverCaller>();
  navigation_ = presentFramework(handOver);
  struct Case {
    const char* name;
    std::vector<StepModel> list;
    std::int64_t stepId;
    int requests;  // 0: AML's screen is pushed
  };
  const Case cases[] = {
      {"device saving, then AML", {step(5), step(9)}, 9, 0},
      {"device saving, a personal confirmation without screens, then AML", {step(5), step(1, {{8}}), step(9)}, 9, 0},
      {"only device saving: the server is asked", {step(5)}, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    advance(1);
    navigation_->popToRootViewController(false);
    // repo_ is shared across rows, so its counter is reset before each one.
    repo_->calls = 0;
    auto engine = std::make_shared<AppConfigurationsViewModel>(std::make_shared<GetCurrentStepUseCase>(repo_), api_);
    engine->setDynamicSteps(c.list);
    engine->navigateToNextStep(handOver);
    pump();
    EXPECT_EQ(engine->currentStepId(), c.stepId);
    EXPECT_EQ(repo_->calls, c.requests);
    if (c.requests == 0) {
      ASSERT_EQ(pushed().size(), 1u);
      EXPECT_TRUE(is<AMLCheckViewController>(pushed()[0]));
      EXPECT_EQ(idsOf(engine->dynamicSteps()), idsOf(steps({9})));
    } else {
      EXPECT_TRUE(pushed().empty());
    }
  }
  EXPECT_TRUE(handOver->events.empty());
}

// A caller outside any navigation controller pushes nothing and builds no screen, but the step id
// and the current view controller are still updated.
TEST_F(EngineNavigationTest, ACallerOutsideANavigationControllerShowsNothingButTheStepIdMoves) {
  auto loose = std::make_shared<Caller>();
  engine_->setDynamicSteps(steps({8}));
  engine_->navigateToNextStep(loose);
  pump();
  EXPECT_EQ(engine_->currentStepId(), 8);
  EXPECT_EQ(engine_->currentViewController(), loose);
  EXPECT_EQ(screensBuilt(), 0) << "nib screens are counted elsewhere";
  EXPECT_TRUE(pushed().empty());
  EXPECT_TRUE(loose->events.empty());
}

// A plain view controller is recorded as the current one, but no request is made. A base screen
// makes the request and adds the loader as the last subview of its view.
TEST_F(EngineNavigationTest, FetchingFromAScreenThatIsNoBaseScreenRequestsNothing) {
  auto plain = std::make_shared<ui::UIViewController>();
  engine_->fetchCurrentStep(plain);
  pump();
  EXPECT_EQ(repo_->calls, 0);
  EXPECT_EQ(engine_->currentViewController(), plain);

  engine_->fetchCurrentStep(caller_);
  pump();
  EXPECT_EQ(repo_->calls, 1);
  EXPECT_EQ(caller_->activityIndicatorView()->superview(), caller_->view()) << "the loader shows while waiting";
  EXPECT_EQ(caller_->view()->subviews().back(), caller_->activityIndicatorView());
}

// With no screens registered, steps 3, 9 and 1 (with settings 4 and 5) each become current, push
// nothing and show an unexpected error popup instead.
TEST_F(EngineNavigationTest, AScreenMissingFromTheBuildShowsAnErrorInsteadOfTrapping) {
  ScopedBundle emptyBundle;  // a framework bundle in which no step screen is registered
  const std::int64_t ids[] = {3, 9, 1};
  for (auto id : ids) {
    SCOPED_TRACE(id);
    caller_->events.clear();
    closePopup();
    auto engine = std::make_shared<AppConfigurationsViewModel>(std::make_shared<GetCurrentStepUseCase>(repo_), api_);
    engine->setDynamicSteps({step(id, {{4, 5}})});
    engine->navigateToNextStep(caller_);
    pump();
    EXPECT_EQ(engine->currentStepId(), id);
    EXPECT_TRUE(pushed().empty());
    EXPECT_EQ(caller_->events, std::vector<std::string>{"error:TalvexFramework.UnExpectedError:unExpectedError"});
    EXPECT_TRUE(popup()) << "the applicant sees the error";
  }
}

using EngineNavigationDeathTest = EngineNavigationTest;

// After the first move shows step 12, the exit step, moving on from a plain view controller is
// fatal, and the message names BaseViewController.
TEST_F(EngineNavigationDeathTest, TheExitStepReachedFromAPlainScreenIsAFatalTrap) {
  setExitStep(StepType::electronicSignature);
  engine_->setDynamicSteps(steps({12, 10}));
  next();
  auto plain = std::make_shared<ui::UIViewController>();
  EXPECT_DEATH(engine_->navigateToNextStep(plain), "BaseViewController");
}

// The storyboard is made to return a Screen for the mobile-number scene; the engine treats the
// wrong class as fatal and names the class it expected.
TEST_F(EngineNavigationDeathTest, ASceneOfAnotherClassIsAFatalTrap) {
  ScopedBundle bundle;
  ui::UIStoryboard::registerScene(kMobileVerificationStoryboardName, frameworkBundle().get(),
                                  "MobileNumberViewController", [] { return std::make_shared<Screen>(); });
  engine_->setDynamicSteps(steps({3}));
  EXPECT_DEATH(engine_->navigateToNextStep(caller_), "MobileNumberViewController");
}

// With no init model set, showing a screen step is fatal, and the message names talvexInitModel.
TEST_F(EngineNavigationDeathTest, ShowingAStepWithoutAnInitModelIsAFatalTrap) {
  Globales::shared().setTalvexInitModel(std::nullopt);
  engine_->setDynamicSteps(steps({3}));
  EXPECT_DEATH(engine_->navigateToNextStep(caller_), "talvexInitModel");
}

class SharedEngineTest : public ::testing::Test {
 protected:
  // Clears the shared engine and the registry after each test, so the next shared() builds from
  // fresh registrations.
  ~SharedEngineTest() override {
    AppConfigurationsViewModel::setShared(nullptr);
    DIContainer::shared().removeAll();
  }
};

// shared() builds the engine from the registry entries "GetCurrentStepUseCase" and
// "APIManagerProtocol", starting with an empty list and step id 0. Later calls return that same
// engine until setShared replaces it.
TEST_F(SharedEngineTest, IsBuiltFromTheRegistryAtFirstUseAndKeptUntilReplaced) {
  auto useCase = std::make_shared<GetCurrentStepUseCase>(std::make_shared<PendingRepo>());
  auto api = std::make_shared<SilentAPIManager>();
  DIContainer::shared().registerService<GetCurrentStepUseCase>(useCase, "GetCurrentStepUseCase");
  DIContainer::shared().registerService<APIManagerProtocol>(api, "APIManagerProtocol");
  // Clears any shared engine first, so shared() below must build one from the registry.
  AppConfigurationsViewModel::setShared(nullptr);

  auto engine = AppConfigurationsViewModel::shared();
  EXPECT_EQ(engine->getCurrentStepUseCase(), useCase);
  EXPECT_EQ(engine->apiManager(), api);
  EXPECT_TRUE(engine->dynamicSteps().empty());
  EXPECT_EQ(engine->currentStepId(), 0);
  EXPECT_EQ(AppConfigurationsViewModel::shared(), engine);

  auto fresh = std::make_shared<AppConfigurationsViewModel>(useCase, api);
  AppConfigurationsViewModel::setShared(fresh);
  EXPECT_EQ(AppConfigurationsViewModel::shared(), fresh);
}

// With only the API manager registered, building the shared engine is fatal, and the message names
// the missing use case key.
TEST_F(SharedEngineTest, AMissingRegistryEntryIsAFatalTrap) {
  DIContainer::shared().removeAll();
  DIContainer::shared().registerService<APIManagerProtocol>(std::make_shared<SilentAPIManager>(), "APIManagerProtocol");
  AppConfigurationsViewModel::setShared(nullptr);
  EXPECT_DEATH(AppConfigurationsViewModel::shared(), "GetCurrentStepUseCase");
}

// The log is six lines, with each rule made of 39 asterisks. An empty name still leaves "Added
// Step: " between the quotes.
TEST(StepChangeLogTest, IsSixLinesWithoutAFinalLineFeed) {
  EXPECT_EQ(AppConfigurationsViewModel::stepChangeLog("Email"),
            "THE REQUEST\n"
            "***************************************\n"
            "Endpoint: GetCurrentRequest\n"
            "BODY:\n"
            "\"Added Step: Email\"\n"
            "***************************************");
  EXPECT_EQ(AppConfigurationsViewModel::stepChangeLog(""),
            "THE REQUEST\n" + std::string(39, '*') + "\nEndpoint: GetCurrentRequest\nBODY:\n\"Added Step: \"\n" +
                std::string(39, '*'));
}

}  // namespace
}  // namespace talvex::testing
