// The tutorial screen and its view model against the local gateway: the initialize call that done
// and skip start, what the host hears of it, its failures, and the pages hosted over the screen.
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/app/startup/initialize_request_use_case.h"
#include "TalvexFramework/app/tutorial/tutorial_repo.h"
#include "TalvexFramework/app/tutorial/tutorial_view_controller.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/config/talvex_callback.h"
#include "TalvexFramework/core/device/device_model_name.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/engine/configurations_repo.h"
#include "TalvexFramework/engine/get_current_step_use_case.h"
#include "TalvexFramework/networking/startup/splash_request_models.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "networking/pipeline_fixture.h"
#include "platform/device/device.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/window.h"
#include "support/contact_steps_support.h"

namespace talvex {
namespace {

using platform::dispatch::DispatchQueue;
using platform::dispatch::RunLoop;

// Records the host calls; didInitializeRequest arrives on the URL session's queue.
class Listener final : public TalvexCallBack {
 public:
  void talvexDidSucceed(const TalvexSuccessModel&) override {}
  void talvexDidFail(const TalvexErrorModel&) override {}
  // Called from the URL session's queue while the test thread reads, so both sides take the mutex.
  void didInitializeRequest(const std::string& requestId) override {
    std::lock_guard lock(mutex_);
    requestIds_.push_back(requestId);
  }
  // Returns a copy taken under the lock, so the caller reads it without holding the lock.
  std::vector<std::string> requestIds() const {
    std::lock_guard lock(mutex_);
    return requestIds_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> requestIds_;
};

StepModel step(StepType type) {
  StepModel model;
  // The step id is the raw value of its type.
  model.registrationStepID = rawValue(type);
  model.stepType = type;
  return model;
}

class TutorialScreenTest : public testing::PipelineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because makeManager and useScenario work on its gateway.
    PipelineTest::SetUp();
    // Clears work queued on the main run loop by an earlier test.
    RunLoop::main().resetForTesting();
    TalvexLocalizations::shared().setLanguage(LocalizationEnum::en);
    // The host's request id host-7 is what hostRequestId is expected to keep.
    startSession(listener_, "host-7");
    // The saved token is sent as the Bearer header of the initialize call.
    tokens_->saveAccessToken({.accessToken = "tutorial-token"});
    auto manager = std::make_shared<RequestManager>(makeManager(InternalEnvironment::local), tokens_);
    // The use case goes through the tutorial repository and a request manager over the local
    // environment, so calls reach the scenario's routes.
    useCase_ = std::make_shared<InitializeRequestUseCase>(std::make_shared<TutorialRepoImpl>(manager));
    // Two remaining steps, so the tutorial shows two pages.
    engine_->setDynamicSteps({step(StepType::phoneOtp), step(StepType::password)});
  }
  void TearDown() override {
    // The window and its screens go first, then the subscriptions, then work left on the main run
    // loop, then the session, before the base tear-down.
    window_.reset();
    subscriptions_.removeAll();
    RunLoop::main().resetForTesting();
    Globales::shared().setTalvexInitModel(std::nullopt);
    PipelineTest::TearDown();
  }

  // Replaces the shared session; the listener may be null and the request id absent, as the cases
  // below use.
  static void startSession(std::shared_ptr<TalvexCallBack> listener, std::optional<std::string> requestId) {
    Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "tenant",
                                                           .tenantSecret = "secret",
                                                           .localizationCode = LocalizationEnum::en,
                                                           .talvexCallBack = std::move(listener),
                                                           .talvexMode = TalvexMode::onboarding,
                                                           .isEgyptionNationalId = true,
                                                           .requestId = std::move(requestId)}));
  }

  // A view model whose events the test collects on the main queue.
  std::shared_ptr<TutorialViewModel> makeModel() {
    // Built with the fixture's engine_ and use case, so a test that replaces engine_ must do so
    // before calling this.
    auto model = std::make_shared<TutorialViewModel>(engine_, TalvexErrorSubject(), LoadingSubject(), useCase_);
    // Each sink receives on the main queue, so events arrive only while pumpUntil or another run
    // of the main loop is going.
    model->isLoading()
        ->receive(DispatchQueue::main())
        .sink([this](const bool& on) { loading_.push_back(on); })
        .store(subscriptions_);
    model->error()
        ->receive(DispatchQueue::main())
        .sink([this](const std::shared_ptr<const TalvexError>& error) { errors_.push_back(error); })
        .store(subscriptions_);
    model->navigationPublisher()
        .eraseToAnyPublisher()
        .receive(DispatchQueue::main())
        .sink([this](const StepTypeModel&) { ++navigations_; })
        .store(subscriptions_);
    // Prepared here so the pages exist when a screen shows the model.
    model->prepareTutorialSteps();
    return model;
  }

  void pumpUntil(const std::function<bool()>& condition) {
    // Runs the main loop until the condition holds or 20 seconds pass; a failed ASSERT only
    // returns from this helper, so the test goes on after it.
    ASSERT_TRUE(RunLoop::main().runUntil(condition, std::chrono::seconds(20)));
  }

  std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
  std::shared_ptr<AccessTokenManager> tokens_ = std::make_shared<AccessTokenManager>();
  std::shared_ptr<InitializeRequestUseCase> useCase_;
  std::shared_ptr<AppConfigurationsViewModel> engine_ = std::make_shared<AppConfigurationsViewModel>(nullptr, nullptr);
  // One entry per change of the loading state, in order.
  std::vector<bool> loading_;
  std::vector<std::shared_ptr<const TalvexError>> errors_;
  // Counts each step the view model moves to.
  int navigations_ = 0;
  platform::reactive::Cancellables subscriptions_;
  // A fresh window; tests replace it or its root, and TearDown releases it.
  std::shared_ptr<platform::ui::UIWindow> window_ = std::make_shared<platform::ui::UIWindow>();
};

TEST_F(TutorialScreenTest, OpensTheRequestWithTheDeviceAndReportsAndKeepsTheNewId) {
  // The route answers any initialize call with the id req-42, with no token check.
  useScenario(R"({"requireToken": false,
                  "routes": {"/onboarding/Request/InitializeRequest": {"body": {"requestId": "req-42"}}}})");
  auto model = makeModel();
  model->initializeRequest();
  pumpUntil([&] { return navigations_ == 1; });

  // One call gives one true then false.
  EXPECT_EQ(loading_, (std::vector<bool>{true, false}));
  EXPECT_TRUE(errors_.empty());
  // The listener hears the new id exactly once.
  EXPECT_EQ(listener_->requestIds(), std::vector<std::string>{"req-42"});
  // The shared record keeps the new id, which the exit step reports; the hand-over still goes by
  // the host's own.
  EXPECT_EQ(Globales::shared().requireInitModel().requestId(), "req-42");
  EXPECT_EQ(model->hostRequestId(), "host-7");

  // Exactly one request: a POST to the initialize route with the saved token.
  const auto seen = gateway_->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].route, "/onboarding/Request/InitializeRequest");
  EXPECT_EQ(seen[0].header("Authorization"), "Bearer tutorial-token");
  const auto body = nlohmann::json::parse(seen[0].body);
  const auto vendorId = platform::device::UIDevice::current().identifierForVendor();
  ASSERT_TRUE(vendorId);
  // The body carries the device model, the vendor identifier as imei, the fixed maker Apple, and a
  // payload with the platform iOS and the framework bundle's SDK version.
  EXPECT_EQ(body,
            (nlohmann::json{{"deviceModel", UIDeviceModel::modelName()},
                            {"imei", vendorId->uuidString()},
                            {"manufacturerName", "Apple"},
                            {"mobilePayload",
                             {{"platform", "iOS"}, {"sdkVersion", SDKInfoModel::fromFrameworkBundle().sdkVersion}}}}));
}

TEST_F(TutorialScreenTest, AFailureIsShownAndTheCallMayBeSentAgain) {
  // Replies are used in order: the first call gets a 400 with a message, the second the id req-2.
  useScenario(R"({"requireToken": false,
                  "routes": {"/onboarding/Request/InitializeRequest": {"replies": [
                    {"status": 400, "body": {"message": "requestRejected"}},
                    {"body": {"requestId": "req-2"}}]}}})");
  auto model = makeModel();
  model->initializeRequest();
  pumpUntil([&] { return !errors_.empty(); });
  EXPECT_EQ(loading_, (std::vector<bool>{true, false}));
  // A 400 comes back as a ServerError carrying the body's message, and neither the listener nor
  // navigation hears of it.
  ASSERT_TRUE(std::dynamic_pointer_cast<const ServerError>(errors_[0]));
  EXPECT_EQ(errors_[0]->message(), "requestRejected");
  EXPECT_TRUE(listener_->requestIds().empty());
  EXPECT_EQ(navigations_, 0);

  // The failure leaves the model ready for another call.
  model->initializeRequest();
  pumpUntil([&] { return navigations_ == 1; });
  EXPECT_EQ(loading_, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(listener_->requestIds(), std::vector<std::string>{"req-2"});
  // The second call adds no error, so the list still holds only the first one.
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(gateway_->requests().size(), 2u);
}

TEST_F(TutorialScreenTest, AReplyThatDoesNotDecodeOnlyEndsTheLoading) {
  // The first body has no requestId field, so it cannot be decoded; the second can.
  useScenario(R"({"requireToken": false,
                  "routes": {"/onboarding/Request/InitializeRequest": {"replies": [
                    {"body": {"request": 5}}, {"body": {"requestId": "req-3"}}]}}})");
  auto model = makeModel();
  model->initializeRequest();
  // Waits on the loading pair alone, since that failure sends neither an error nor a move.
  pumpUntil([&] { return loading_.size() == 2; });
  EXPECT_FALSE(model->isInitializing());

  // Done again: a new call, and the first one left neither an error nor a move behind it.
  model->initializeRequest();
  pumpUntil([&] { return navigations_ == 1; });
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(loading_, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(listener_->requestIds(), std::vector<std::string>{"req-3"});
}

TEST_F(TutorialScreenTest, ATapWhileTheCallRunsIsIgnoredAndNoListenerIsNeeded) {
  // Replaces the session from SetUp with one without listener or request id before the model is
  // made.
  startSession(nullptr, std::nullopt);
  // The 200 ms delay keeps the first call running when the second is tried.
  useScenario(R"({"requireToken": false,
                  "routes": {"/onboarding/Request/InitializeRequest": {"delayMs": 200, "body": {"requestId": "r"}}}})");
  auto model = makeModel();
  model->initializeRequest();
  // isInitializing turns true as soon as the call starts, before any reply.
  EXPECT_TRUE(model->isInitializing());
  // Ignored while the first call runs: one request and one loading pair in all.
  model->initializeRequest();
  pumpUntil([&] { return navigations_ == 1; });
  EXPECT_EQ(loading_, (std::vector<bool>{true, false}));
  EXPECT_EQ(gateway_->requests().size(), 1u);
  // Without a listener the new id is still kept in the shared record, and the model has no host
  // id.
  EXPECT_EQ(Globales::shared().requireInitModel().requestId(), "r");
  EXPECT_EQ(model->hostRequestId(), std::nullopt);
}

TEST_F(TutorialScreenTest, TheScreenHostsThePagesOverItsWholeViewAndSkipStartsTheCall) {
  // The call fails, so skip leads to an error popup rather than a move.
  useScenario(R"({"requireToken": false,
                  "routes": {"/onboarding/Request/InitializeRequest": {"status": 400, "body": {"message": "no"}}}})");
  registerTutorialScenes();
  // Registering the scenes a second time must not break instantiating the screen.
  registerTutorialScenes();
  auto screen = std::dynamic_pointer_cast<TutorialViewController>(
      tutorialStoryboard()->instantiateViewController("TutorialViewController"));
  ASSERT_TRUE(screen);
  // The view model is set before the window loads the screen, which the death test below shows is
  // required.
  screen->tutorialViewModel = makeModel();
  window_->setRootViewController(platform::ui::UINavigationController::make(screen));
  window_->makeKeyAndVisible();
  // Drains the main loop so the screen loads and hosts the pages.
  RunLoop::main().runUntilIdle();

  auto host = screen->onboardingHost();
  ASSERT_TRUE(host);
  // The pages controller is a child of the screen and its view is pinned by constraints, so after
  // layout it fills the screen's bounds.
  EXPECT_EQ(host->parent(), screen);
  const auto& hosted = host->view();
  EXPECT_EQ(hosted->superview(), screen->view());
  EXPECT_FALSE(hosted->translatesAutoresizingMaskIntoConstraints);
  screen->view()->layoutIfNeeded();
  EXPECT_EQ(hosted->frame(), screen->view()->bounds());
  const auto pages = host->find("tabView");
  ASSERT_TRUE(pages);
  // Two pages, one for each remaining step from SetUp.
  EXPECT_EQ(pages->children.size(), 2u);
  // The tree description names the skip button and its English title.
  EXPECT_NE(host->describe().find("Button #skipButton \"Skip\""), std::string::npos) << host->describe();

  ASSERT_TRUE(host->tap("skipButton"));
  pumpUntil([&] { return !errors_.empty(); });
  // The error shows a popup on top, and the activity indicator is removed from the screen.
  pumpUntil([&] { return std::dynamic_pointer_cast<CustomPopupVC>(window_->topViewController()) != nullptr; });
  EXPECT_EQ(screen->activityIndicatorView()->superview(), nullptr);
  // Only the one initialize request was sent.
  EXPECT_EQ(gateway_->requests().size(), 1u);
}

// Done on the last page, then the hand-over to a working step engine.
class TutorialHandOverTest : public TutorialScreenTest {
 protected:
  void SetUp() override {
    TutorialScreenTest::SetUp();
    // Registers the mobile number screen under its storyboard name so the engine can push it.
    platform::ui::UIStoryboard::registerScene(kMobileVerificationStoryboardName, frameworkBundle().get(),
                                              "MobileNumberViewController",
                                              [] { return std::make_shared<AddMobileNumberViewController>(); });
    // Sets up the contact-step answers the engine uses in the hand-over.
    talvex::testing::registerAnsweredContactSteps();
    // Every initialize call in these tests gets the id req-9.
    useScenario(R"({"requireToken": false,
                    "routes": {"/onboarding/Request/InitializeRequest": {"body": {"requestId": "req-9"}}}})");
  }

  // A fresh engine over the gateway, as each entry call makes one.
  void useNewEngine() {
    // The engine gets its own current-step use case over a manager with the same tokens, so it can
    // ask the server for the next step.
    auto api = makeManager(InternalEnvironment::local);
    auto requestManager = std::make_shared<RequestManager>(api, tokens_);
    engine_ = std::make_shared<AppConfigurationsViewModel>(
        std::make_shared<GetCurrentStepUseCase>(std::make_shared<ConfigurationsRepoImpl>(requestManager)), api);
  }

  std::size_t currentStepRequests() const {
    std::size_t count = 0;
    // Counts only requests to the current-step route; the initialize calls are left out.
    for (const auto& request : gateway_->requests()) count += request.route == "/onboarding/Request/GetCurrentStep";
    return count;
  }
};

TEST_F(TutorialHandOverTest, TheEngineAsksTheServerOrShowsTheNextStepAsTheSessionSays) {
  struct Case {
    const char* name;
    std::vector<StepModel> steps;
    std::optional<std::string> requestId;
    bool asksServer;
  };
  // With no steps, and with a host request id, the engine asks the server; with an empty or absent
  // id it shows the next step without asking.
  const std::vector<Case> cases = {
      {"no steps left", {}, std::nullopt, true},
      {"a request id from the host", {step(StepType::phoneOtp), step(StepType::password)}, "host-7", true},
      {"an empty request id", {step(StepType::phoneOtp), step(StepType::password)}, "", false},
      {"no request id", {step(StepType::phoneOtp), step(StepType::password)}, std::nullopt, false},
      // Saving the device shows nothing, and the tutorial offers no way on: the engine moves past it.
      {"the device is saved first", {step(StepType::saveMobileDevice), step(StepType::phoneOtp)}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no recorded requests.
    gateway_->clearRequests();
    // The session comes before makeModel, and useNewEngine replaces engine_ before it too, so the
    // model reads this case's values.
    startSession(listener_, c.requestId);
    useNewEngine();
    engine_->setDynamicSteps(c.steps);
    auto screen = std::make_shared<TutorialViewController>();
    screen->tutorialViewModel = makeModel();
    auto navigation = platform::ui::UINavigationController::make(screen);
    window_ = std::make_shared<platform::ui::UIWindow>();  // without the popup of the case before
    window_->setRootViewController(navigation);
    window_->makeKeyAndVisible();
    RunLoop::main().runUntilIdle();

    auto host = screen->onboardingHost();
    // Nothing over the hosted view blocks touches, so taps reach the buttons.
    ASSERT_EQ(platform::ui::touchBlocker(*host->view()), std::nullopt);
    // Swipes until the last page, where no further swipe is possible.
    while (host->swipe(platform::ui::declarative::SwipeDirection::left)) {
    }
    // With no steps there are no pages and no done button, so skip is tapped instead.
    ASSERT_TRUE(host->tap(c.steps.empty() ? "skipButton" : "doneButton"));
    if (c.asksServer) {
      // The server says the registration is complete: the success popup shows over the tutorial.
      pumpUntil([&] { return std::dynamic_pointer_cast<CustomPopupVC>(window_->topViewController()) != nullptr; });
      EXPECT_EQ(currentStepRequests(), 1u);
      // The navigation stack still holds only the tutorial.
      EXPECT_EQ(navigation->viewControllers().size(), 1u);
    } else {
      pumpUntil([&] { return navigation->viewControllers().size() == 2; });
      // The next step, the phone step in each of these cases, shows the mobile number screen on
      // top of the tutorial.
      EXPECT_TRUE(std::dynamic_pointer_cast<AddMobileNumberViewController>(navigation->viewControllers().back()));
      EXPECT_EQ(navigation->viewControllers().front(), screen) << "the tutorial stays underneath";
      EXPECT_EQ(currentStepRequests(), 0u);
    }
    // The tutorial's own request was opened, reported and kept whatever the hand-over.
    EXPECT_EQ(listener_->requestIds().back(), "req-9");
    EXPECT_EQ(Globales::shared().requireInitModel().requestId(), "req-9");
    // Removing the root and draining the loop ends this case's screens before the next case.
    window_->setRootViewController(nullptr);
    RunLoop::main().runUntilIdle();
  }
}

TEST(TutorialScreenDeathTest, LoadingTheScreenWithoutItsViewModelStopsTheProcess) {
  // The screen's tutorialViewModel is never set.
  auto screen = std::make_shared<TutorialViewController>();
  // Loading its view then ends the process with a message naming tutorialViewModel.
  EXPECT_DEATH(screen->loadViewIfNeeded(), "tutorialViewModel");
}

}  // namespace
}  // namespace talvex
