// The splash screen's view model: runs the start-up sequence of the host's mode (session token,
// then what the mode needs before its first screen) and publishes the mode when it is done, or one
// failure on `error`.
//
//   onboarding      token, step configuration, [initialize request when the tutorial is skipped]
//   update          token
//   authentication  token, level-of-trust steps, authentication initialize call
//   forget          token
//   signContarct    token, session initialize call
//
// The entry builds it field by field; the splash screen calls start() once and restart() from
// its "retry".
//
// Thread contract: start() and restart() run on the main queue. Replies are handled on the URL
// session's queue, where the view model writes the step engines' lists and the request id in
// Globales (all behind their own locks) and sends on its subjects (safe from any thread); the
// session-token replies of onboarding and authentication move to the main queue to start the next
// request. The public fields are set before start() and only read afterwards. Must be owned by a
// std::shared_ptr: a running request keeps the view model alive until it completes.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_SPLASH_SCREEN_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_APP_STARTUP_SPLASH_SCREEN_VIEW_MODEL_H_

#include <memory>
#include <optional>

#include "TalvexFramework/core/config/talvex_mode.h"
#include "TalvexFramework/networking/startup/splash_response_models.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/reactive/cancellable.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class AppConfigurationsViewModel;
class AuthenticationConfigurationsViewModel;
class GetConfigurationsUseCase;
class GenerateTokenUseCase;
class GenerateAuthenticationSessionTokenUseCase;
class GetAuthenticationConfigurationsUseCase;
class InitializeAuthenticationRequestUseCase;
class GenerateUpdateSessionTokenUseCase;
class GenerateForgetSessionTokenUseCase;
class GenerateSignContractSessionTokenUseCase;
class IntializeSignContractSessionUseCase;
class InitializeRequestUseCase;

class SplashScreenViewModel final : public RequestStateViewModel,
                                    public std::enable_shared_from_this<SplashScreenViewModel> {
 public:
  // Both subjects are present unless the builder passes nullopt.
  explicit SplashScreenViewModel(std::optional<TalvexErrorSubject> error = TalvexErrorSubject(),
                                 std::optional<LoadingSubject> isLoading = LoadingSubject())
      : RequestStateViewModel(std::move(error), std::move(isLoading)) {}

  std::shared_ptr<AppConfigurationsViewModel> configurationViewModel;
  std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationViewModel;
  std::shared_ptr<GetConfigurationsUseCase> getOnboardingConfigurationsUseCase;
  std::shared_ptr<GenerateTokenUseCase> generateTokenUseCase;
  std::shared_ptr<GenerateAuthenticationSessionTokenUseCase> generateAuthenticationSessionTokenUseCase;
  std::shared_ptr<GetAuthenticationConfigurationsUseCase> getAuthenticationConfigurationsUseCase;
  std::shared_ptr<InitializeAuthenticationRequestUseCase> initializeAuthenticationRequestUseCase;
  std::shared_ptr<GenerateUpdateSessionTokenUseCase> generateUpdateSessionTokenUseCase;
  std::shared_ptr<GenerateForgetSessionTokenUseCase> generateForgetSessionTokenUseCase;
  std::shared_ptr<GenerateSignContractSessionTokenUseCase> generateSignContractSessionTokenUseCase;
  std::shared_ptr<IntializeSignContractSessionUseCase> intializeSignContractRequestUseCase;
  std::shared_ptr<InitializeRequestUseCase> initializeRequestUseCase;
  // One mode per completed sequence; never fails or finishes.
  platform::reactive::PassthroughSubject<TalvexMode> navigationPublisher;
  // Every request's subscription; never emptied while the view model lives.
  platform::reactive::Cancellables cancelables;

  // Runs the sequence of the stored configuration record's mode (no record: fatal trap).
  void start();
  // Runs it again from its session token, whatever step failed before.
  void restart();

 private:
  void runSequence();
  void generateOnboardingToken();
  void getConfigurations();
  void initializeRequest();
  void generateAuthenticationToken();
  void getAuthenticationConfigurations();
  void initializeAuthenticationRequest();
  void generateUpdateToken();
  void generateForgetToken();
  void publishModeAfterToken(platform::reactive::AnyPublisher<TokenResponseModel> token, TalvexMode mode);
  void generateSignContractToken();
  void initializeSignContractSession();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_SPLASH_SCREEN_VIEW_MODEL_H_
