// The forget flow's new-location view model: one position from the shared provider, shown and then
// sent as texts to the gateway with the session token; failures of the service, and taps while a
// position is fetched or sent.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/flows/authentication_forget/forget_location_view_model.h"
#include "TalvexFramework/flows/authentication_forget/forget_repository.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "networking/pipeline_fixture.h"
#include "platform/device/location_manager.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/dispatch/run_loop.h"
#include "support/test_environment.h"

namespace talvex {
namespace {

using platform::device::LocationService;
using platform::device::LocationSetting;
using platform::dispatch::DispatchQueue;
using platform::dispatch::RunLoop;

class ForgetLocationTest : public testing::PipelineTest {
 protected:
  // The token comes first, then the three forget calls run in order, each waited out before the
  // next starts, and only after that is the gateway log cleared. The model is built last, so a
  // test sees only the requests the model itself makes.
  void SetUp() override {
    PipelineTest::SetUp();
    RunLoop::main().resetForTesting();
    // Cleared before the manager is built on these same defaults, so no token left in the file by
    // an earlier run is present when the session token is generated.
    defaults_.removeObject(kAccessTokenDefaultsKey);
    manager_ = std::make_shared<RequestManager>(makeManager(InternalEnvironment::local),
                                                std::make_shared<AccessTokenManager>(defaults_));
    // The forget session token is asked for with empty parameters. The value closure ignores the
    // reply, and the completion only raises `done`.
    auto token = manager_->generateToken(SplashRequest::generateForgetSessionToken({}));
    std::atomic<bool> done{false};
    token.sink([&](const platform::reactive::Completion&) { done = true; }, [](const TokenResponseModel&) {})
        .store(subscriptions_);
    // An assertion failure here ends SetUp, so a test never runs against a session that has no
    // token.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }));
    // The location screen comes after the password check: the gateway's forget request is open.
    auto repository = std::make_shared<ForgetRerpositoryImpl>(manager_);
    // The token call is mapped to `EmptyResponseModel` so all three publishers share one type in
    // the initializer list. The steps run as token for the national id, then initialize, then
    // password check, all for the location kind.
    for (auto call : {repository->generateRequestToken("29901011234567", TalvexForgetTypes::location)
                          .map([](const TokenResponseModel&) { return EmptyResponseModel{}; }),
                      repository->initializeForgetRequest(TalvexForgetTypes::location),
                      repository->validatePassword("pw", TalvexForgetTypes::location)}) {
      // A fresh flag for each call, so one call's completion can't let the next wait end early.
      std::atomic<bool> ended{false};
      call.sink([&](const platform::reactive::Completion&) { ended = true; }, [](const EmptyResponseModel&) {})
          .store(subscriptions_);
      ASSERT_TRUE(RunLoop::main().runUntil([&] { return ended.load(); }));
    }
    // Everything recorded so far belongs to the setup. After this, the `requests()` checks in the
    // tests count only the model's calls.
    gateway_->clearRequests();
    // The send use case gets the same repository, and with it the same manager and session token
    // as the setup calls.
    model_ = std::make_shared<ForgetDeviceLocationViewModel>(
        std::make_shared<GetDeviceLocationUseCase>(), std::make_shared<SendForgetLocationInfoUseCase>(repository));
    // Outputs and errors are delivered on the main queue, so they reach the vectors only while the
    // run loop is pumped.
    model_->transform(input_.eraseToAnyPublisher(), subscriptions_)
        .receive(DispatchQueue::main())
        .sink([this](const ForgetLocationOutput::Type& output) { outputs_.push_back(output); })
        .store(subscriptions_);
    model_->error()
        ->receive(DispatchQueue::main())
        .sink([this](const std::shared_ptr<const TalvexError>& error) { errors_.push_back(error); })
        .store(subscriptions_);
  }
  void TearDown() override {
    // The model and subscriptions go first, before the shared location service and run loop are
    // reset.
    model_.reset();
    subscriptions_.removeAll();
    LocationService::resetForTesting();
    RunLoop::main().resetForTesting();
    defaults_.removeObject(kAccessTokenDefaultsKey);
    PipelineTest::TearDown();
  }

  void send(ForgetLocationInput::Type input) { input_.send(input); }
  bool pumpUntil(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition); }

  // The defaults file belongs to this test alone, so its stored token is kept apart from other
  // tests.
  platform::foundation::UserDefaults defaults_{testing::appHome() / "forget-location-test.json"};
  std::shared_ptr<RequestManager> manager_;
  std::shared_ptr<ForgetDeviceLocationViewModel> model_;
  platform::reactive::PassthroughSubject<ForgetLocationInput::Type> input_;
  std::vector<ForgetLocationOutput::Type> outputs_;
  std::vector<std::shared_ptr<const TalvexError>> errors_;
  platform::reactive::Cancellables subscriptions_;
};

TEST_F(ForgetLocationTest, APositionIsShownThenSentAsTextsWithTheSessionToken) {
  LocationService::set({.kind = LocationSetting::Kind::position, .coordinate = {30, 31.2357}});
  send(ForgetLocationInput::SubmitDeviceLocation{});  // nothing to send yet
  send(ForgetLocationInput::GetDeviceId{});
  send(ForgetLocationInput::GetDeviceId{});  // a second tap while locating does nothing
  ASSERT_TRUE(pumpUntil([&] { return !outputs_.empty(); }));
  // Runs the loop for 50 ms with a condition that never holds. Any late output from the early
  // submit or the second tap lands before the count is checked.
  RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(50));
  // One output only: the submit made before a position existed produced nothing, and the second
  // tap added no second fetch.
  ASSERT_EQ(outputs_.size(), 1u);
  auto fetched = std::get_if<ForgetLocationOutput::DeviceIdFetched>(&outputs_[0]);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->info.latitude, "30.0");

  // The gateway holds the reply, so the request is surely still in flight at the second tap (the
  // in-process gateway may answer before the next line runs otherwise).
  testing::useScenario(*gateway_, R"({"routes": {"/forget/ForgetLocationInfo/Update": {"delayMs": 500, "body": {}}}})");
  send(ForgetLocationInput::SubmitDeviceLocation{});
  send(ForgetLocationInput::SubmitDeviceLocation{});  // one request per tap while it is in flight
  // Waits for both the success output and the end of the in-flight flag, so the request count
  // below is final.
  ASSERT_TRUE(pumpUntil([&] { return outputs_.size() == 2 && !model_->isRequestInFlight(); }));
  EXPECT_TRUE(std::holds_alternative<ForgetLocationOutput::LocationSentSuccessfully>(outputs_[1]));
  const auto all = gateway_->requests();
  std::vector<gateway::RecordedRequest> requests;
  std::string routes;
  // All routes are joined for the failure message, and only the update calls are kept for the
  // checks.
  for (const auto& request : all) {
    routes += request.route + " ";
    if (request.route == "/forget/ForgetLocationInfo/Update") requests.push_back(request);
  }
  ASSERT_EQ(requests.size(), 1u) << "requests seen: " << routes;
  EXPECT_EQ(nlohmann::json::parse(requests[0].body), (nlohmann::json{{"latitude", "30.0"}, {"longitude", "31.2357"}}));
  // The gateway's first issued token is the session token generated in SetUp.
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + gateway_->issuedTokens().front());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ForgetLocationTest, AFailedServiceBecomesFetchingFailedWithCodeOneAndSendsNothing) {
  // Both a denied and an empty service must give the same failure. `outputs_` is cleared each
  // round so index 0 is this round's output.
  for (auto kind : {LocationSetting::Kind::denied, LocationSetting::Kind::empty}) {
    outputs_.clear();
    LocationService::set({.kind = kind});
    send(ForgetLocationInput::GetDeviceId{});
    ASSERT_TRUE(pumpUntil([&] { return !outputs_.empty(); }));
    auto failed = std::get_if<ForgetLocationOutput::FetchingFailed>(&outputs_[0]);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error->code(), 1);
    send(ForgetLocationInput::SubmitDeviceLocation{});
  }
  // Gives any stray request 50 ms to reach the gateway before the log is checked.
  RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_TRUE(gateway_->requests().empty());
}

TEST_F(ForgetLocationTest, ARefusedLocationIsPublishedAsTheServersMessage) {
  testing::useScenario(*gateway_, R"({"routes": {"/forget/ForgetLocationInfo/Update": {"status": 400,
      "body": {"message": "This location cannot be registered"}}}})");
  send(ForgetLocationInput::GetDeviceId{});
  ASSERT_TRUE(pumpUntil([&] { return !outputs_.empty(); }));
  send(ForgetLocationInput::SubmitDeviceLocation{});
  ASSERT_TRUE(pumpUntil([&] { return !errors_.empty(); }));
  EXPECT_EQ(errors_[0]->message(), "This location cannot be registered");
  // The refusal comes only through `error()`. The one output is still the fetched position, and no
  // success output was added.
  EXPECT_EQ(outputs_.size(), 1u);
}

}  // namespace
}  // namespace talvex
