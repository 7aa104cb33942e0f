// A start-up sequence against the in-process gateway: the view model built over real use cases,
// repositories and a request manager of the chosen environment, with every send on its subjects
// and the host's calls recorded in one ordered log.
#ifndef TESTS_CORE_STARTUP_TEST_SUPPORT_H_
#define TESTS_CORE_STARTUP_TEST_SUPPORT_H_

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/app/startup/authentication_startup_use_cases.h"
#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/app/startup/initialize_request_use_case.h"
#include "TalvexFramework/app/startup/onboarding_session_use_cases.h"
#include "TalvexFramework/app/startup/sign_contract_session_use_cases.h"
#include "TalvexFramework/app/startup/splash_screen_view_model.h"
#include "TalvexFramework/app/startup/update_forget_session_use_cases.h"
#include "TalvexFramework/app/tutorial/tutorial_repo.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "networking/pipeline_fixture.h"
#include "platform/dispatch/run_loop.h"
#include "support/test_environment.h"

namespace talvex::testing {

// Gives the mode names used in the logged "mode:" events. "?" is returned for any value none of
// the cases name.
inline std::string modeName(TalvexMode mode) {
  switch (mode) {
    case TalvexMode::onboarding:
      return "onboarding";
    case TalvexMode::update:
      return "update";
    case TalvexMode::authentication:
      return "authentication";
    case TalvexMode::forget:
      return "forget";
    case TalvexMode::signContarct:
      return "signContarct";
  }
  return "?";
}

inline std::string storedRequestId() {
  auto model = Globales::shared().talvexInitModel();
  return model && model->requestId() ? *model->requestId() : "<none>";
}

// The ordered log of what the view model and the host saw; written on the session queue, read on
// the test thread.
class EventLog {
 public:
  void add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  // Returns a copy, so the test reads a snapshot while the session queue may still be adding
  // events.
  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }
  // A mode or an error was sent and every "loading:true" has its "loading:false".
  bool ended() const {
    std::lock_guard lock(mutex_);
    // Counts open loading intervals. For example, true, mode, false leaves 0 with an outcome, so
    // the sequence has ended. Sign contract's true, true, false, false only ends at the last
    // false.
    int open = 0;
    bool outcome = false;
    for (const auto& event : events_) {
      if (event == "loading:true") ++open;
      if (event == "loading:false") --open;
      if (event.starts_with("mode:") || event.starts_with("error:")) outcome = true;
    }
    return outcome && open == 0;
  }

 private:
  // Mutable so the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

// Writes the host callbacks into the same log as the view-model events, so their relative order
// can be asserted.
class HostListener final : public TalvexCallBack {
 public:
  explicit HostListener(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
  void talvexDidSucceed(const TalvexSuccessModel&) override { log_->add("talvexDidSucceed"); }
  void talvexDidFail(const TalvexErrorModel& model) override { log_->add("talvexDidFail:" + model.errorMessage()); }
  // Also notes what the record holds at that moment.
  void didInitializeRequest(const std::string& requestId) override {
    log_->add("didInitializeRequest:" + requestId + " stored=" + storedRequestId());
  }

 private:
  std::shared_ptr<EventLog> log_;
};

class StartupTest : public PipelineTest {
 protected:
  // Discards work left on the main run loop by an earlier test before this one queues its own.
  void SetUp() override {
    PipelineTest::SetUp();
    platform::dispatch::RunLoop::main().resetForTesting();
  }
  void TearDown() override {
    // Subscriptions are removed first, so no sink writes to the log while the view model and
    // queued work are torn down. The global record and the stored access token are then cleared,
    // so the next test starts with no request id and no token.
    subscriptions_.removeAll();
    viewModel_.reset();
    platform::dispatch::RunLoop::main().resetForTesting();
    Globales::shared().setTalvexInitModel(std::nullopt);
    defaults_.removeObject(kAccessTokenDefaultsKey);
    PipelineTest::TearDown();
  }

  // Stores the record (with the recording listener unless `withListener` is false) and builds the
  // view model over a request manager of the record's environment.
  void configure(TalvexInitModel::Arguments arguments, bool withListener = true) {
    // The listener is set on the arguments before the record is built, so the stored record
    // carries it.
    if (withListener) arguments.talvexCallBack = listener_;
    TalvexInitModel model(std::move(arguments));
    // The environment is read before the model is moved into the global record.
    InternalEnvironment environment = model.environment();
    Globales::shared().setTalvexInitModel(std::move(model));
    // Starts each configuration with no stored token, so a token seen later came from this run.
    defaults_.removeObject(kAccessTokenDefaultsKey);
    api_ = makeManager(environment);
    store_ = std::make_shared<AccessTokenManager>(defaults_);
    // One request manager serves every repository, so a token stored by a session-token use case
    // is carried by every later call.
    auto manager = std::make_shared<RequestManager>(api_, store_);
    auto repo = std::make_shared<InitializationRepoImpl>(manager);
    auto vm = std::make_shared<SplashScreenViewModel>();
    vm->configurationViewModel = std::make_shared<AppConfigurationsViewModel>(nullptr, nullptr);
    vm->authenticationConfigurationViewModel = std::make_shared<AuthenticationConfigurationsViewModel>();
    vm->getOnboardingConfigurationsUseCase = std::make_shared<GetConfigurationsUseCase>(repo);
    vm->generateTokenUseCase = std::make_shared<GenerateTokenUseCase>(repo);
    vm->generateAuthenticationSessionTokenUseCase = std::make_shared<GenerateAuthenticationSessionTokenUseCase>(repo);
    vm->getAuthenticationConfigurationsUseCase = std::make_shared<GetAuthenticationConfigurationsUseCase>(repo);
    vm->initializeAuthenticationRequestUseCase = std::make_shared<InitializeAuthenticationRequestUseCase>(
        std::make_shared<AuthenticationRepositoryImpl>(manager));
    vm->generateUpdateSessionTokenUseCase = std::make_shared<GenerateUpdateSessionTokenUseCase>(repo);
    vm->generateForgetSessionTokenUseCase = std::make_shared<GenerateForgetSessionTokenUseCase>(repo);
    vm->generateSignContractSessionTokenUseCase = std::make_shared<GenerateSignContractSessionTokenUseCase>(repo);
    vm->intializeSignContractRequestUseCase = std::make_shared<IntializeSignContractSessionUseCase>(repo);
    vm->initializeRequestUseCase =
        std::make_shared<InitializeRequestUseCase>(std::make_shared<TutorialRepoImpl>(manager));
    // Subscribes before the view model is published and started, so the first loading:true is not
    // missed.
    observe(*vm);
    viewModel_ = vm;
  }

  void observe(SplashScreenViewModel& vm) {
    auto log = log_;
    vm.navigationPublisher
        .sink([log](TalvexMode mode) {
          // Onboarding mode events also record the request id stored at that moment.
          log->add("mode:" + modeName(mode) + (mode == TalvexMode::onboarding ? " stored=" + storedRequestId() : ""));
        })
        .store(subscriptions_);
    vm.error()
        ->sink([log](const std::shared_ptr<const TalvexError>& error) {
          // Drops the "TalvexFramework." prefix from the description, so
          // "TalvexFramework.AuthError" is logged as "AuthError".
          std::string kind = error->description().substr(std::string("TalvexFramework.").size());
          log->add("error:" + kind + ":" + error->message());
        })
        .store(subscriptions_);
    vm.isLoading()
        ->sink([log](bool loading) { log->add(loading ? "loading:true" : "loading:false"); })
        .store(subscriptions_);
  }

  // Runs `step` (start() by default) and pumps the main queue until the sequence has ended.
  std::vector<std::string> run(bool restart = false) {
    // restart() and start() both lead to the same logged outcome, which the wait below relies on.
    restart ? viewModel_->restart() : viewModel_->start();
    // Waits up to 20 seconds for an outcome with every loading interval closed.
    bool ended =
        platform::dispatch::RunLoop::main().runUntil([this] { return log_->ended(); }, std::chrono::seconds(20));
    // A non-fatal check, so the events gathered so far are still returned for the caller's
    // assertions.
    EXPECT_TRUE(ended) << "the sequence did not end";
    // Let the last completions run: they may send after the value that ended the wait.
    platform::dispatch::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(50));
    return log_->events();
  }

  // "METHOD route" of every request so far.
  std::vector<std::string> routes() const {
    std::vector<std::string> seen;
    for (const auto& request : gateway_->requests()) seen.push_back(request.method + " " + request.route);
    return seen;
  }
  static nlohmann::json bodyOf(const gateway::RecordedRequest& request) {
    // An empty body yields a null JSON value instead of a parse error, as with the authentication
    // initialize call.
    return request.body.empty() ? nlohmann::json() : nlohmann::json::parse(request.body);
  }
  // at() throws if fewer tokens have been issued than the index asks for.
  std::string bearer(std::size_t index = 0) const { return "Bearer " + gateway_->issuedTokens().at(index); }

  std::shared_ptr<EventLog> log_ = std::make_shared<EventLog>();
  // Shares log_, so host callbacks and view-model events land in one sequence.
  std::shared_ptr<HostListener> listener_ = std::make_shared<HostListener>(log_);
  std::shared_ptr<SplashScreenViewModel> viewModel_;
  std::shared_ptr<APIManager> api_;
  std::shared_ptr<AccessTokenManager> store_;
  // Settings backed by a file under the app's home directory. configure and TearDown clear the
  // access-token key in it.
  platform::foundation::UserDefaults defaults_{appHome() / "startup-test.json"};
  platform::reactive::Cancellables subscriptions_;
};

}  // namespace talvex::testing

#endif  // TESTS_CORE_STARTUP_TEST_SUPPORT_H_
