/*
 * Tests the successful start-up sequence for each TalvexMode against the gateway, through the
 * StartupTest fixture. The tests check the order of routes, each request's body and Authorization
 * header, the events the view model and host listener log, and what the sequence stores: the
 * access token, the request id and the steps held by the configuration view models. The
 * onboarding() and forMode() helpers build the host arguments, and vendorId() gives the device id
 * expected in request bodies. Further tests cover a restart after a failure, and a view model that
 * stays alive while a request is still running after the test drops its reference.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TalvexFramework/core/device/device_model_name.h"
#include "platform/device/device.h"
#include "startup_test_support.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using Json = nlohmann::json;

// The device id the bodies are expected to carry. The optional vendor identifier is dereferenced
// directly, so the test platform must report one.
std::string vendorId() { return platform::device::UIDevice::current().identifierForVendor()->uuidString(); }

// Without an environment, the token request is sent insecure. A missing requestId goes out as an
// empty string in the token body, and correlationId is passed through as given.
TalvexInitModel::Arguments onboarding(bool skipTutorial, std::optional<TalvexEnviroment> environment = std::nullopt) {
  return {.tenantId = "tenant",
          .tenantSecret = "secret",
          .talvexEnviroment = environment,
          .localizationCode = LocalizationEnum::en,
          .talvexMode = TalvexMode::onboarding,
          .skipTutorial = skipTutorial,
          .correlationId = "corr-1",
          .isEgyptionNationalId = true,
          .requestId = std::nullopt};
}

// Arguments shared by the non-onboarding modes. levelOffTrustId and applicantId feed the
// authentication and update token bodies, and contractTemplateId feeds sign contract.
TalvexInitModel::Arguments forMode(TalvexMode mode) {
  return {.tenantId = "tenant",
          .tenantSecret = "secret",
          .localizationCode = LocalizationEnum::en,
          .talvexMode = mode,
          .levelOffTrustId = "lot-3",
          .applicantId = "applicant-9",
          .isEgyptionNationalId = true,
          .contractTemplateId = 12};
}

class StartupSequenceTest : public testing::StartupTest {};

// Parameterized over the optional environment, so the same onboarding flow runs with and without
// one.
class OnboardingStartupTest : public testing::StartupTest,
                              public ::testing::WithParamInterface<std::optional<TalvexEnviroment>> {};

TEST_P(OnboardingStartupTest, TokenThenStepsThenOnboardingWithTheSessionToken) {
  configure(onboarding(false, GetParam()));
  useScenario(R"({"routes": {"/Configuration/GetStepsConfiguration": {"body": [
      {"registrationStepId": 3, "registrationStepName": "Phone"},
      {"registrationStepId": 8, "registrationStepName": "Password"}]}}})");

  EXPECT_THAT(run(), ElementsAre("loading:true", "loading:false", "mode:onboarding stored=<none>"));

  ASSERT_THAT(routes(),
              ElementsAre("POST /Auth/GenerateOnboardingSessionToken", "GET /Configuration/GetStepsConfiguration"));
  auto requests = gateway_->requests();
  // The token request is secure exactly when an environment was given.
  EXPECT_EQ(requests[0].secure, GetParam().has_value());
  EXPECT_FALSE(requests[0].header("Authorization"));
  // The token request sends the host's fields plus the device id, with requestId empty because
  // none was configured.
  EXPECT_EQ(bodyOf(requests[0]), (Json{{"tenantId", "tenant"},
                                       {"tenantSecret", "secret"},
                                       {"deviceId", vendorId()},
                                       {"correlationId", "corr-1"},
                                       {"requestId", ""}}));
  // The steps call carries the first issued token as a bearer, and the store keeps it in that same
  // "Bearer …" form.
  EXPECT_EQ(requests[1].header("Authorization"), bearer());
  EXPECT_EQ(store_->getAccessToken(), bearer());

  // The reply's registrationStepId arrives in the registrationStepID field. The stored
  // configuration steps equal the dynamic ones.
  auto steps = viewModel_->configurationViewModel->dynamicSteps();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].registrationStepName, "Phone");
  EXPECT_EQ(steps[1].registrationStepID, 8);
  EXPECT_EQ(viewModel_->configurationViewModel->configurationSteps(), steps);
}

// Names the two instances "staging" and "local".
INSTANTIATE_TEST_SUITE_P(Environments, OnboardingStartupTest,
                         ::testing::Values(std::nullopt, std::optional<TalvexEnviroment>(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

// InitializeRequest runs inside a second loading interval. The listener's event shows the host is
// told the gateway's new id while the record still holds the host's own id. Only the later mode
// event shows gw-request-1 stored.
TEST_F(StartupSequenceTest, SkippedTutorialInitializesAndTellsTheHostBeforeStoringTheRequestId) {
  auto arguments = onboarding(true);
  arguments.requestId = "host-request";
  configure(std::move(arguments));

  EXPECT_THAT(run(), ElementsAre("loading:true", "loading:false", "loading:true",
                                 "didInitializeRequest:gw-request-1 stored=host-request", "loading:false",
                                 "mode:onboarding stored=gw-request-1"));

  ASSERT_THAT(routes(),
              ElementsAre("POST /Auth/GenerateOnboardingSessionToken", "GET /Configuration/GetStepsConfiguration",
                          "POST /onboarding/Request/InitializeRequest"));
  auto requests = gateway_->requests();
  // The host's request id goes into the token body.
  EXPECT_EQ(bodyOf(requests[0])["requestId"], "host-request");
  EXPECT_EQ(requests[2].header("Authorization"), bearer());
  Json initialize = bodyOf(requests[2]);
  // The initialize body describes the device, and its imei field reuses the vendor id.
  EXPECT_EQ(initialize["deviceModel"], UIDeviceModel::modelName());
  EXPECT_EQ(initialize["manufacturerName"], "Apple");
  EXPECT_EQ(initialize["imei"], vendorId());
  EXPECT_EQ(initialize["mobilePayload"]["platform"], "iOS");
}

// Without a listener, no didInitializeRequest event is logged, yet the gateway's request id is
// still stored before the mode is published.
TEST_F(StartupSequenceTest, RequestIdIsStoredWithoutAHostListener) {
  configure(onboarding(true), /*withListener=*/false);
  EXPECT_THAT(run(), ElementsAre("loading:true", "loading:false", "loading:true", "loading:false",
                                 "mode:onboarding stored=gw-request-1"));
}

// Authentication has one loading interval across all three calls and publishes its mode only after
// initialize succeeds.
TEST_F(StartupSequenceTest, AuthenticationStoresTheStepsAndInitializesBeforePublishing) {
  configure(forMode(TalvexMode::authentication));
  useScenario(R"({"routes": {"/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps": {"body": [
      {"authenticationStepId": 4}, {"authenticationStepId": 1}]}}})");

  EXPECT_THAT(run(), ElementsAre("loading:true", "loading:false", "mode:authentication"));

  ASSERT_THAT(routes(), ElementsAre("POST /Auth/GenerateAuthRequestSessionToken",
                                    "GET /LevelOfTrust/GetCurrentSessionLevelOfTrustSteps",
                                    "POST /authentication/AuthenticationRequest/InitializeRequest"));
  auto requests = gateway_->requests();
  EXPECT_FALSE(requests[0].header("Authorization"));
  // The token body names the level-of-trust token "levelOfTrutToken", taken from levelOffTrustId.
  EXPECT_EQ(bodyOf(requests[0]), (Json{{"tenantId", "tenant"},
                                       {"tenantSecret", "secret"},
                                       {"applicantId", "applicant-9"},
                                       {"levelOfTrutToken", "lot-3"}}));
  EXPECT_EQ(requests[1].header("Authorization"), bearer());
  EXPECT_EQ(requests[2].header("Authorization"), bearer());
  // The initialize call carries only the bearer, with an empty body.
  EXPECT_TRUE(requests[2].body.empty());

  auto engine = viewModel_->authenticationConfigurationViewModel;
  // Steps are kept in the order the reply lists them, 4 then 1, not sorted.
  EXPECT_EQ(engine->dynamicSteps(),
            (std::vector{AuthenticationStepModel::withId(4), AuthenticationStepModel::withId(1)}));
  EXPECT_EQ(engine->configurationSteps(), engine->dynamicSteps());
}

// The scenario is set before configure here, unlike the other tests, and the sequence still
// behaves the same.
TEST_F(StartupSequenceTest, AnEmptyLevelOfTrustListStillInitializes) {
  useScenario(R"({"routes": {"/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps": {"body": []}}})");
  configure(forMode(TalvexMode::authentication));
  EXPECT_THAT(run(), ElementsAre("loading:true", "loading:false", "mode:authentication"));
  // An empty steps list does not stop the sequence, so all three calls are made.
  EXPECT_EQ(routes().size(), 3u);
  EXPECT_TRUE(viewModel_->authenticationConfigurationViewModel->dynamicSteps().empty());
}

// For update and forget, the mode is sent inside the loading interval, right when the token
// arrives, before loading:false.
TEST_F(StartupSequenceTest, UpdateAndForgetPublishOnTheTokenValueBeforeLoadingEnds) {
  struct Case {
    TalvexMode mode;
    std::optional<std::vector<TalvexUpdateTypes>> updateSteps;
    std::string route;
    Json body;
  };
  const std::vector<Case> cases = {
      {TalvexMode::update, std::nullopt, "POST /Auth/GenerateUpdateRequestSessionToken",
       Json{{"tenantId", "tenant"}, {"tenantSecret", "secret"}, {"applicantId", "applicant-9"}}},
      {TalvexMode::update, std::vector{TalvexUpdateTypes::password, TalvexUpdateTypes::nationalID},
       "POST /Auth/GenerateUpdateRequestSessionToken",
       Json{{"tenantId", "tenant"},
            {"tenantSecret", "secret"},
            {"applicantId", "applicant-9"},
            {"updateSteps", {8, 1}}}},
      {TalvexMode::forget, std::nullopt, "POST /Auth/GenerateForgetSessionTokenForOrganization",
       Json{{"tenantId", "tenant"}, {"tenantSecret", "secret"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.dump());
    // Without clearing, routes() would include the previous case's calls. ended() would also be
    // true from the old events, so run() would return before this case finished.
    gateway_->clearRequests();
    log_->clear();
    auto arguments = forMode(c.mode);
    // With no update steps, the key is left out of the body. password and nationalID are sent as
    // the ids 8 and 1.
    arguments.updateSteps = c.updateSteps;
    configure(std::move(arguments));
    EXPECT_THAT(run(), ElementsAre("loading:true", "mode:" + testing::modeName(c.mode), "loading:false"));
    ASSERT_THAT(routes(), ElementsAre(c.route));
    EXPECT_EQ(bodyOf(gateway_->requests()[0]), c.body);
    EXPECT_FALSE(gateway_->requests()[0].header("Authorization"));
    // Expects the last token issued so far, however many cases ran before this one.
    EXPECT_EQ(store_->getAccessToken(), bearer(gateway_->issuedTokens().size() - 1));
  }
}

// Sign contract opens two loading intervals and publishes its mode after both close.
TEST_F(StartupSequenceTest, SignContractStartsTheSessionFromTheTokenValue) {
  auto arguments = forMode(TalvexMode::signContarct);
  arguments.talvexEnviroment = TalvexEnviroment::staging;
  configure(std::move(arguments));

  EXPECT_THAT(run(),
              ElementsAre("loading:true", "loading:true", "loading:false", "loading:false", "mode:signContarct"));

  ASSERT_THAT(routes(), ElementsAre("POST /Auth/GenerateSignContractRequestSessionToken",
                                    "POST /SignContractRequest/Initialize"));
  auto requests = gateway_->requests();
  EXPECT_FALSE(requests[0].header("Authorization"));
  // The token request is sent as multipart form data. Its recorded fields compare as JSON, with
  // every value a string, so contractTemplateId 12 becomes "12".
  EXPECT_THAT(requests[0].header("Content-Type").value_or(""), ::testing::StartsWith("multipart/form-data"));
  EXPECT_EQ(bodyOf(requests[0]), (Json{{"TenantId", "tenant"},
                                       {"TenantSecret", "secret"},
                                       {"ApplicantId", "applicant-9"},
                                       {"SignContractMode", "5"},
                                       {"signContractApproach", "1"},
                                       {"ContractTemplateId", "12"},
                                       {"ContractParams", ""}}));
  EXPECT_EQ(requests[1].header("Authorization"), bearer());
}

// The first steps reply is a 500, which ends the run with an error. The second reply succeeds, so
// the restarted run completes.
TEST_F(StartupSequenceTest, RestartBeginsAgainWithTheSessionToken) {
  configure(forMode(TalvexMode::authentication));
  useScenario(R"({"routes": {"/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps": {"replies": [
      {"status": 500}, {"body": [{"authenticationStepId": 2}]}]}}})");
  EXPECT_THAT(run(), ElementsAre("loading:true", "loading:false", "error:UnExpectedError:unExpectedError"));

  log_->clear();
  // A restart repeats the chain from the session token rather than retrying only the failed steps
  // call.
  EXPECT_THAT(run(/*restart=*/true), ElementsAre("loading:true", "loading:false", "mode:authentication"));
  EXPECT_THAT(
      routes(),
      ElementsAre("POST /Auth/GenerateAuthRequestSessionToken", "GET /LevelOfTrust/GetCurrentSessionLevelOfTrustSteps",
                  "POST /Auth/GenerateAuthRequestSessionToken", "GET /LevelOfTrust/GetCurrentSessionLevelOfTrustSteps",
                  "POST /authentication/AuthenticationRequest/InitializeRequest"));
  // The second session's token is the one the later calls carry.
  EXPECT_EQ(gateway_->requests()[3].header("Authorization"), bearer(1));
  EXPECT_EQ(viewModel_->authenticationConfigurationViewModel->dynamicSteps().size(), 1u);
}

TEST_F(StartupSequenceTest, ARunningRequestKeepsTheViewModelUntilItCompletes) {
  configure(forMode(TalvexMode::update));
  // Delays the token reply by 100 ms so the test can drop its reference while the call is still
  // pending.
  useScenario(R"({"routes": {"/Auth/GenerateUpdateRequestSessionToken": {"delayMs": 100, "body": {"token": "t"}}}})");
  std::weak_ptr<SplashScreenViewModel> weak = viewModel_;
  viewModel_->start();
  viewModel_.reset();
  // The pending request still holds the view model after the test's reference is reset.
  EXPECT_FALSE(weak.expired());
  EXPECT_TRUE(platform::dispatch::RunLoop::main().runUntil([this] { return log_->ended(); }));
  EXPECT_THAT(log_->events(), ElementsAre("loading:true", "mode:update", "loading:false"));
  // Once the sequence has ended, the view model is released and the weak pointer expires.
  EXPECT_TRUE(platform::dispatch::RunLoop::main().runUntil([&] { return weak.expired(); }));
}

}  // namespace
}  // namespace talvex
