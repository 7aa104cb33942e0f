// The entry and the splash screen against the in-process gateway: what one call sets up, what a
// second call replaces, and how the splash screen shows each mode's start-up outcome.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/app/splash/splash_view_controller.h"
#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/app/startup/splash_screen_view_model.h"
#include "TalvexFramework/app/startup/update_forget_session_use_cases.h"
#include "TalvexFramework/app/tutorial/tutorial_repo.h"
#include "TalvexFramework/app/tutorial/tutorial_view_controller.h"
#include "TalvexFramework/app/tutorial/tutorial_view_model.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/core/talvex.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/engine/configurations_repo.h"
#include "TalvexFramework/engine/get_current_step_use_case.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_repository.h"
#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_controller.h"
#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexFramework/networking/factory/api_manager_factory.h"
#include "TalvexFramework/networking/records/service_types.h"
#include "TalvexFramework/networking/token/access_token_manager.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexLite/localization_manager.h"
#include "gateway/gateway.h"
#include "platform/device/device.h"
#include "platform/dispatch/run_loop.h"
#include "platform/reactive/just.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/storyboard.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"
#include "uikit/gateway_screen_support.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;
using platform::dispatch::RunLoop;
using platform::reactive::Just;

// Answers every start-up call at once, on the calling thread: the reply is in before execute()
// returns, as a reply from a fast gateway can be before the caller's next line runs.
class AtOnceInitializationRepo final : public InitializationRepo {
 public:
  // Each of the five token calls returns the same fixed token from token(), so whichever mode the
  // splash runs, its token use case gets a reply without reaching the gateway.
  Reply<TokenResponseModel> generateOnboardingToken(const GenerateTokenRequestModel&) override { return token(); }
  Reply<TokenResponseModel> generateAuthenticationSessionToken(
      const GenerateAuthenticationSessionTokenRequestModel&) override {
    return token();
  }
  Reply<TokenResponseModel> generateUpdateSessionToken(const GenerateUpdateTokenRequestModel&) override {
    return token();
  }
  Reply<TokenResponseModel> generateForgetSessionToken(const GenerateForgetTokenRequestModel&) override {
    return token();
  }
  Reply<TokenResponseModel> generateSignContractSessionToken(const GenerateSignContractTokenRequestModel&) override {
    return token();
  }
  // An empty step list answers the configuration call at once; the tests here only swap in the
  // token use case, so this reply is not reached through the splash.
  Reply<std::vector<StepModel>> getConfigurations(const GetConfigurationsRequestModel&) override {
    return Just(std::vector<StepModel>{}).eraseToAnyPublisher();
  }
  Reply<std::vector<AuthenticationStepModel>> getAuthenticationConfigurations(
      const GetAuthenticationConfigurationsRequestModel&) override {
    return Just(std::vector<AuthenticationStepModel>{}).eraseToAnyPublisher();
  }
  // Like the other replies, this is a Just publisher: it emits its one value and finishes as soon
  // as it is subscribed to.
  Reply<EmptyResponseModel> intializeSignContarctSession(const InitializeSignContarctSessionRequestModel&) override {
    return Just(EmptyResponseModel{}).eraseToAnyPublisher();
  }

 private:
  // Builds a new publisher on each call, so each subscriber gets its own single-shot reply
  // carrying the token "at-once".
  static Reply<TokenResponseModel> token() {
    return Just(TokenResponseModel{.token = "at-once"}).eraseToAnyPublisher();
  }
};

// Entry tests on top of the gateway screen fixture, which supplies presenter_, host_, gateway_,
// pump(), waitFor(), popup() and the route log checked below.
class EntryTest : public GatewayScreenTest {
 protected:
  // Builds the host's record with fixed tenant credentials. Only the mode, language, tutorial
  // choice and listener vary between tests; the default has English, no tutorial choice and no
  // listener.
  static TalvexInitModel record(TalvexMode mode, LocalizationEnum language = LocalizationEnum::en,
                                std::optional<bool> skipTutorial = std::nullopt,
                                std::shared_ptr<TalvexCallBack> listener = nullptr) {
    return TalvexInitModel({.tenantId = "tenant",
                            .tenantSecret = "secret",
                            .localizationCode = language,
                            .talvexCallBack = std::move(listener),
                            .talvexMode = mode,
                            .skipTutorial = skipTutorial,
                            .levelOffTrustId = "lot-1",
                            .applicantId = "applicant-1",
                            .isEgyptionNationalId = true,
                            .contractTemplateId = 4});
  }

  // The entry as the first session of a process meets it (see unregisterBundleFonts()).
  std::shared_ptr<ui::UIViewController> enter(TalvexInitModel model) {
    // Lets this call register the bundle fonts afresh. Without it, a repeated entry in the same
    // process prints the "already registered" font messages that the replacement test expects from
    // its direct second call.
    unregisterBundleFonts();
    // presenter_ is the host screen; the first test checks that the entry stores it as Globales'
    // presenter.
    return Talvex::initViewController(std::move(model), presenter_);
  }

  // Calls the entry and presents its result from the host screen, as a host does.
  std::shared_ptr<ui::UIViewController> start(TalvexInitModel model) {
    // Unlike enter(), this also shows the result, which is what makes the splash screen load and
    // start its requests.
    auto framework = enter(std::move(model));
    // Presented without animation, so the framework is in place at once.
    presenter_->present(framework, false);
    // Lets the queued main-queue work run before the test looks at the screens.
    pump();
    return framework;
  }
};

TEST_F(EntryTest, ReturnsTheFrameworkNavigationWithAFullyBuiltSplashScreen) {
  // Set to true first, so that the later check shows the entry itself resets it to false.
  Globales::shared().setCloseSDK(true);
  // Cleared so the orientation check sees only the requests made by this entry: exactly one, for
  // portrait.
  platform::device::UIDevice::current().clearOrientationRequestsForTesting();

  auto result = enter(record(TalvexMode::forget));

  auto navigation = std::dynamic_pointer_cast<ui::UINavigationController>(result);
  ASSERT_TRUE(navigation);
  EXPECT_EQ(navigation->modalPresentationStyle, ui::UIModalPresentationStyle::fullScreen);
  // Exactly one screen, the splash, before anything has been presented.
  ASSERT_EQ(navigation->viewControllers().size(), 1u);
  auto splash = std::dynamic_pointer_cast<SplashViewController>(navigation->viewControllers().front());
  ASSERT_TRUE(splash);
  ASSERT_TRUE(splash->splashViewModel);
  const auto& model = *splash->splashViewModel;
  // The splash shares the process-wide engine instance rather than holding a copy of its own.
  EXPECT_EQ(model.configurationViewModel, AppConfigurationsViewModel::shared());
  EXPECT_EQ(
      model.authenticationConfigurationViewModel,
      DIContainer::shared().resolve<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"));
  // All ten use cases must be set; a null one fails the loop on that iteration.
  for (bool present :
       {!!model.generateTokenUseCase, !!model.getOnboardingConfigurationsUseCase,
        !!model.generateAuthenticationSessionTokenUseCase, !!model.getAuthenticationConfigurationsUseCase,
        !!model.initializeAuthenticationRequestUseCase, !!model.generateUpdateSessionTokenUseCase,
        !!model.generateForgetSessionTokenUseCase, !!model.generateSignContractSessionTokenUseCase,
        !!model.intializeSignContractRequestUseCase, !!model.initializeRequestUseCase}) {
    EXPECT_TRUE(present);
  }
  // Before the splash loads, its model already reports an error value and a loading state.
  EXPECT_TRUE(model.error());
  EXPECT_TRUE(model.isLoading());
  EXPECT_FALSE(Globales::shared().closeSDK());
  EXPECT_EQ(Globales::shared().presenterVC(), presenter_);
  EXPECT_EQ(platform::device::UIDevice::current().orientationRequests(),
            std::vector{platform::device::UIDeviceOrientation::portrait});
  EXPECT_TRUE(gateway_->requests().empty()) << "nothing is sent before the splash screen loads";
}

TEST_F(EntryTest, ASessionTokenThatIsInBeforeTheSplashListensStillOpensTheModesFirstScreen) {
  auto framework = enter(record(TalvexMode::forget));
  auto navigation = std::dynamic_pointer_cast<ui::UINavigationController>(framework);
  ASSERT_TRUE(navigation);
  auto splash = std::dynamic_pointer_cast<SplashViewController>(navigation->viewControllers().front());
  ASSERT_TRUE(splash);
  // Swapped in before presenting, so the token reply is already delivered when the splash
  // subscribes, before it could have listened for a later reply.
  splash->splashViewModel->generateForgetSessionTokenUseCase =
      std::make_shared<GenerateForgetSessionTokenUseCase>(std::make_shared<AtOnceInitializationRepo>());
  presenter_->present(framework, false);
  // Polls until the forget steps screen is on top; on failure the message names the screen left on
  // top instead.
  EXPECT_TRUE(waitFor([&] {
    return std::dynamic_pointer_cast<ForgetFeatureStepsViewController>(navigation->topViewController()) != nullptr;
  })) << "left on "
      << navigation->topViewController()->className();
}

TEST_F(EntryTest, TheCustomerRecordOfAnEarlierSessionOutlivesTheEntry) {
  // A record set before the entry, standing for an earlier session's customer.
  auto customer = std::make_shared<CustomerDataModel>();
  Globales::shared().setCustomerData(customer);
  // Checked for two modes in turn, each with a fresh entry that must leave the same instance in
  // place.
  for (TalvexMode mode : {TalvexMode::update, TalvexMode::onboarding}) {
    enter(record(mode));
    EXPECT_EQ(Globales::shared().customerData(), customer);
  }
  // Cleared so later tests don't start with this customer.
  Globales::shared().setCustomerData(nullptr);
}

TEST_F(EntryTest, SelectsTheRecordsLanguageForBothFrameworks) {
  // Pairs a language with the expected text of the "passport_screen" key from the lite framework's
  // localization manager.
  struct Case {
    LocalizationEnum language;
    const char* captureTitle;
  };
  for (const auto& c : {Case{LocalizationEnum::ar, "صوّر صفحة البيانات في جواز السفر"},
                        Case{LocalizationEnum::en, "Scan the photo page of your passport"}}) {
    enter(record(TalvexMode::forget, c.language));
    // Both frameworks must follow the record: the framework's own localizations and the lite
    // framework's manager.
    EXPECT_EQ(TalvexLocalizations::shared().language(), c.language);
    EXPECT_EQ(talvexlite::LocalizationManager::localizedString("passport_screen"), c.captureTitle);
  }
}

TEST_F(EntryTest, ASecondCallReplacesEveryInstanceAndFollowsTheNewRecord) {
  auto first = enter(record(TalvexMode::forget));
  // Resolving the key twice gives the same instance, so the registry keeps one shared manager per
  // session.
  auto firstManager = DIContainer::shared().resolve<RequestManagerProtocol>("RequestManagerProtocol");
  EXPECT_EQ(firstManager, DIContainer::shared().resolve<RequestManagerProtocol>("RequestManagerProtocol"));
  auto firstEngine = AppConfigurationsViewModel::shared();

  // A second record that differs in environment (staging) and has no listener.
  auto staging = TalvexInitModel({.tenantId = "tenant",
                                  .tenantSecret = "secret",
                                  .talvexEnviroment = TalvexEnviroment::staging,
                                  .localizationCode = LocalizationEnum::en,
                                  .talvexMode = TalvexMode::forget,
                                  .isEgyptionNationalId = true});
  // The second call registers the fonts again, which the process has already: it says so and goes on.
  ::testing::internal::CaptureStdout();
  // Called directly, not through enter(), so the fonts from the first call are still registered.
  auto second = Talvex::initViewController(staging, presenter_);
  // The messages go to standard output, which CaptureStdout() collected since the call above.
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("Failed to register font: The font 'GEFlow-Regular' is already registered."),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("Failed to register font: The font 'Cairo-Regular' is already registered."), std::string::npos)
      << printed;

  // The second call returns a new navigation, a new manager and a new engine; the engine starts
  // with no steps and current step 0.
  EXPECT_NE(first, second);
  EXPECT_NE(firstManager, DIContainer::shared().resolve<RequestManagerProtocol>("RequestManagerProtocol"));
  EXPECT_NE(firstEngine, AppConfigurationsViewModel::shared());
  EXPECT_TRUE(AppConfigurationsViewModel::shared()->dynamicSteps().empty());
  EXPECT_EQ(AppConfigurationsViewModel::shared()->currentStepId(), 0);
  // The factory in the registry must be the concrete one, so that its environment can be read and
  // matched to the staging record.
  auto factory = std::dynamic_pointer_cast<APIManagerFactory>(
      DIContainer::shared().resolve<APIManagerFactoryProtocol>("APIManagerFactoryProtocol"));
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->environment(), InternalEnvironment::staging);
}

TEST_F(EntryTest, TheFillRegistersTheCoreBlockAndTheBuiltModulesUnderTheirKeys) {
  enter(record(TalvexMode::forget));
  auto& registry = DIContainer::shared();
  // Each lookup names the type its key stands for; a wrong key or type stops the test process.
  EXPECT_TRUE(registry.resolve<AccessTokenManagerProtocol>("AccessTokenManagerProtocol"));
  EXPECT_TRUE(registry.resolve<DataParserProtocol>("DataParserProtocol"));
  EXPECT_TRUE(registry.resolve<PinningManagerProtocol>("PinningManagerProtocol"));
  EXPECT_TRUE(registry.resolve<APIManagerProtocol>("APIManagerProtocol"));
  EXPECT_TRUE(registry.resolve<ConfigurationsRepo>("ConfigurationsRepo"));
  // The engine and the registry hold the same use case instance.
  EXPECT_EQ(AppConfigurationsViewModel::shared()->getCurrentStepUseCase(),
            registry.resolve<GetCurrentStepUseCase>("GetCurrentStepUseCase"));
  // A fresh session's shared customer data has no customer id yet.
  EXPECT_FALSE(registry.resolve<CustomerSharedData>("CustomerSharedData")->customerId());
  EXPECT_TRUE(registry.resolve<TutorialRepo>("TutorialRepo"));
  EXPECT_TRUE(registry.resolve<InitializationRepo>("InitializationRepo"));
  EXPECT_TRUE(registry.resolve<AuthenticationRepository>("AuthenticationRepository"));
  // The registered request manager is built on the same API manager and token manager that are
  // registered under their own keys.
  auto manager = registry.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  EXPECT_EQ(manager->apiManager(), registry.resolve<APIManagerProtocol>("APIManagerProtocol"));
  EXPECT_EQ(manager->accessTokenManager(), registry.resolve<AccessTokenManagerProtocol>("AccessTokenManagerProtocol"));
}

TEST_F(EntryTest, TheReplacedSessionIsReleasedOffTheMainQueue) {
  enter(record(TalvexMode::forget));
  // Weak references, so the test itself keeps neither service alive.
  std::weak_ptr<RequestManagerProtocol> firstManager =
      DIContainer::shared().resolve<RequestManagerProtocol>("RequestManagerProtocol");
  std::weak_ptr<AppConfigurationsViewModel> firstEngine = AppConfigurationsViewModel::shared();

  enter(record(TalvexMode::forget));
  // Turns the main run loop until both weak references expire; a false result means the replaced
  // session was still held.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return firstManager.expired() && firstEngine.expired(); }))
      << "the earlier session's services are released, not kept";
}

TEST_F(EntryTest, ASplashSceneOfAnotherClassGivesABlankScreen) {
  // A plain view controller in place of the splash scene, for this one entry only.
  ui::UIStoryboard::registerScene(kSplashStoryboardName, frameworkBundle().get(), kSplashSceneIdentifier,
                                  [] { return std::make_shared<ui::UIViewController>(); });
  auto result = enter(record(TalvexMode::onboarding));
  // Put back before any assertion, so a failed ASSERT cannot leave later tests with the plain
  // scene.
  ui::UIStoryboard::registerScene(kSplashStoryboardName, frameworkBundle().get(), kSplashSceneIdentifier,
                                  [] { return std::make_shared<SplashViewController>(); });

  ASSERT_TRUE(result);
  // The entry returns the plain screen itself, not wrapped in a navigation controller, and adds
  // nothing to its view.
  EXPECT_FALSE(std::dynamic_pointer_cast<ui::UINavigationController>(result));
  EXPECT_FALSE(result->view()->subviews().size());
}

TEST_F(EntryTest, SplashShowsTheCaptionInTheHostsLanguageIndependentForm) {
  for (auto language : {LocalizationEnum::ar, LocalizationEnum::en}) {
    auto navigation =
        std::dynamic_pointer_cast<ui::UINavigationController>(start(record(TalvexMode::forget, language)));
    auto splash = std::dynamic_pointer_cast<SplashViewController>(navigation->viewControllers().front());
    // The same English caption is expected whether the record is in Arabic or English.
    EXPECT_EQ(splash->sponsoredByLbl.lock()->text, "Sponsored by");
    // Must close, so that the next language's start finds the presenter free.
    ASSERT_TRUE(closeFramework());
  }
}

TEST_F(EntryTest, OnboardingWithTheTutorialPushesItWithCardsFromTheStepList) {
  // The step list gives two steps, with ids 8 and 3.
  useScenario(R"({"routes": {"/Configuration/GetStepsConfiguration": {"body": [
      {"registrationStepId": 8, "registrationStepName": "Password"},
      {"registrationStepId": 3, "registrationStepName": "Phone"}]}}})");
  auto navigation = std::dynamic_pointer_cast<ui::UINavigationController>(
      start(record(TalvexMode::onboarding, LocalizationEnum::en)));

  // Two screens means the tutorial has been pushed above the splash.
  ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 2; }));
  auto tutorial = std::dynamic_pointer_cast<TutorialViewController>(navigation->viewControllers().back());
  ASSERT_TRUE(tutorial);
  ASSERT_TRUE(tutorial->tutorialViewModel);
  // One tutorial card for each of the two steps in the list.
  EXPECT_EQ(tutorial->tutorialViewModel->tutorialSteps().size(), 2u);
  EXPECT_EQ(tutorial->modalPresentationStyle, ui::UIModalPresentationStyle::fullScreen);
  // Only the token and the step list are requested while the tutorial is shown.
  EXPECT_EQ(routes(),
            (std::vector<std::string>{"/Auth/GenerateOnboardingSessionToken", "/Configuration/GetStepsConfiguration"}));
}

TEST_F(EntryTest, OnboardingWithoutTheTutorialEndsWithTheApplicantIdInTheSuccessReport) {
  // skipTutorial is true, and host_ receives the result.
  auto navigation = std::dynamic_pointer_cast<ui::UINavigationController>(
      start(record(TalvexMode::onboarding, LocalizationEnum::en, true, host_)));

  // With the tutorial skipped, the flow goes straight to the success popup.
  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
  EXPECT_EQ(popup()->firstButtonTitle, "Continue");
  tapFirst(popup());
  ASSERT_TRUE(waitFor([&] { return !host_->successes.empty(); }));
  // The applicant id comes from the gateway's reply, not from the record's "applicant-1".
  EXPECT_EQ(host_->successes.front().applicantId(), std::optional<std::string>("gw-applicant-1"));
  // Five calls in order: token, step list, request start, current step and applicant id.
  EXPECT_EQ(routes(),
            (std::vector<std::string>{"/Auth/GenerateOnboardingSessionToken", "/Configuration/GetStepsConfiguration",
                                      "/onboarding/Request/InitializeRequest", "/onboarding/Request/GetCurrentStep",
                                      "/Applicant/GetApplicantId"}));
  ASSERT_TRUE(waitFor([&] { return presenter_->presentedViewController() == nullptr; }));

  // Once closed, the flow is released: nothing the engine keeps holds its screens.
  std::weak_ptr<ui::UIViewController> splash = navigation->viewControllers().front();
  // Drops the test's own strong reference, so only what the framework holds could keep the splash
  // alive.
  navigation.reset();
  EXPECT_TRUE(waitFor([&] { return splash.expired(); }));
}

TEST_F(EntryTest, AnAuthErrorOffersOnlyExitWhichReportsTheRawKeyAndClosesTheFramework) {
  // The update token call answers 401 with an empty body.
  useScenario(R"({"routes": {"/Auth/GenerateUpdateRequestSessionToken": {"status": 401, "body": {}}}})");
  start(record(TalvexMode::update, LocalizationEnum::en, std::nullopt, host_));

  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
  auto shown = popup();
  EXPECT_EQ(shown->firstButtonTitle, "Exit");
  // The auth error popup has no second button.
  EXPECT_FALSE(shown->secondButtonTitle);
  // The popup shows the localized text, while the failure report below carries the raw key.
  EXPECT_EQ(shown->bodyText, localized("authErrorMessage"));
  tapFirst(shown);
  ASSERT_TRUE(waitFor([&] { return presenter_->presentedViewController() == nullptr; }));
  ASSERT_EQ(host_->failures.size(), 1u);
  EXPECT_EQ(host_->failures.front().errorMessage(), "authErrorMessage");
  // No applicant id is reported, since the flow stopped at the token.
  EXPECT_FALSE(host_->failures.front().applicantId());
}

TEST_F(EntryTest, AServerErrorOffersRetryWhichStartsAgainFromTheToken) {
  // The token route answers 400 once, then 200 with a new token.
  useScenario(R"({"routes": {"/Auth/GenerateOnboardingSessionToken": {"replies": [
      {"status": 400, "body": {"message": "tenant blocked"}}, {"status": 200, "body": {"token": "t-2"}}]}}})");
  auto navigation = std::dynamic_pointer_cast<ui::UINavigationController>(
      start(record(TalvexMode::onboarding, LocalizationEnum::en, std::nullopt, host_)));

  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
  auto shown = popup();
  // A server error offers Retry first and Exit second.
  EXPECT_EQ(shown->firstButtonTitle, "Retry");
  EXPECT_EQ(shown->secondButtonTitle, std::optional<std::string>("Exit"));
  tapFirst(shown);
  // Two screens: the tutorial pushed after the retried token and the step list, since skipTutorial
  // is left unset.
  ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 2; }));
  EXPECT_EQ(routes(),
            (std::vector<std::string>{"/Auth/GenerateOnboardingSessionToken", "/Auth/GenerateOnboardingSessionToken",
                                      "/Configuration/GetStepsConfiguration"}));
  // A retried error is not reported to the host.
  EXPECT_TRUE(host_->failures.empty());
}

TEST_F(EntryTest, AuthenticationWithNoStepsLeftShowsTheAuthenticationSuccess) {
  // Two step lists: an empty one, and one with an entry of id 9 and an empty object.
  for (const char* steps : {"[]", R"([{"authenticationStepId": 9}, {}])"}) {
    // The step list is joined into the route's body.
    useScenario(std::string(R"({"routes": {"/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps": {"body": )") + steps +
                "}}}");
    start(record(TalvexMode::authentication, LocalizationEnum::en, std::nullopt, host_));
    ASSERT_TRUE(waitFor([&] { return popup() != nullptr; })) << steps;
    EXPECT_EQ(popup()->bodyText, texts::authenticatedSuccessfully()) << steps;
    tapFirst(popup());
    // Waits for the framework to close before the next case presents again.
    ASSERT_TRUE(waitFor([&] { return presenter_->presentedViewController() == nullptr; }));
  }
  // One success report for each of the two cases.
  EXPECT_EQ(host_->successes.size(), 2u);
}

}  // namespace
}  // namespace talvex::testing
