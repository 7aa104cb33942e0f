// The start-up repository: the five session-token calls, the step configuration, the level-of-trust
// steps and the sign-contract session initialize call. The registry holds it under
// "InitializationRepo"; the start-up use cases are built over it.
//
// Thread contract: every operation may be called on any thread; replies arrive on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_INITIALIZATION_REPO_H_
#define TALVEXFRAMEWORK_APP_STARTUP_INITIALIZATION_REPO_H_

#include <memory>
#include <vector>

#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_step_model.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/networking/startup/splash_request_models.h"
#include "TalvexFramework/networking/startup/splash_response_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class InitializationRepo {
 public:
  template <typename T>
  using Reply = platform::reactive::AnyPublisher<T>;

  virtual ~InitializationRepo() = default;

  // Session tokens: sent without a token; the answer's token is stored as the session token
  // before the answer is passed on.
  virtual Reply<TokenResponseModel> generateOnboardingToken(const GenerateTokenRequestModel& requestModel) = 0;
  virtual Reply<TokenResponseModel> generateAuthenticationSessionToken(
      const GenerateAuthenticationSessionTokenRequestModel& requestModel) = 0;
  virtual Reply<TokenResponseModel> generateUpdateSessionToken(const GenerateUpdateTokenRequestModel& requestModel) = 0;
  virtual Reply<TokenResponseModel> generateForgetSessionToken(const GenerateForgetTokenRequestModel& requestModel) = 0;
  virtual Reply<TokenResponseModel> generateSignContractSessionToken(
      const GenerateSignContractTokenRequestModel& requestModel) = 0;

  // The calls below carry the session token stored when the call is made.
  virtual Reply<std::vector<StepModel>> getConfigurations(const GetConfigurationsRequestModel& requestModel) = 0;
  virtual Reply<std::vector<AuthenticationStepModel>> getAuthenticationConfigurations(
      const GetAuthenticationConfigurationsRequestModel& requestModel) = 0;
  virtual Reply<EmptyResponseModel> intializeSignContarctSession(
      const InitializeSignContarctSessionRequestModel& requestModel) = 0;
};

class InitializationRepoImpl final : public InitializationRepo {
 public:
  explicit InitializationRepoImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  Reply<TokenResponseModel> generateOnboardingToken(const GenerateTokenRequestModel& requestModel) override;
  Reply<TokenResponseModel> generateAuthenticationSessionToken(
      const GenerateAuthenticationSessionTokenRequestModel& requestModel) override;
  Reply<TokenResponseModel> generateUpdateSessionToken(const GenerateUpdateTokenRequestModel& requestModel) override;
  Reply<TokenResponseModel> generateForgetSessionToken(const GenerateForgetTokenRequestModel& requestModel) override;
  Reply<TokenResponseModel> generateSignContractSessionToken(
      const GenerateSignContractTokenRequestModel& requestModel) override;
  Reply<std::vector<StepModel>> getConfigurations(const GetConfigurationsRequestModel& requestModel) override;
  Reply<std::vector<AuthenticationStepModel>> getAuthenticationConfigurations(
      const GetAuthenticationConfigurationsRequestModel& requestModel) override;
  Reply<EmptyResponseModel> intializeSignContarctSession(
      const InitializeSignContarctSessionRequestModel& requestModel) override;

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_INITIALIZATION_REPO_H_
