// The use cases that open an onboarding session: the session token and the tenant's step
// configuration. The registry holds each under its class name.
//
//   generateTokenUseCase->execute({.tenantId = "t", .tenantSecret = "s", .deviceId = id, .correlationId = ""})
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_ONBOARDING_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_APP_STARTUP_ONBOARDING_SESSION_USE_CASES_H_

#include <vector>

#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/core/repository_call_use_case.h"

namespace talvex {

// The call's record as it is sent.
using GenerateTokenUseCaseParams = GenerateTokenRequestModel;
struct GetConfigurationsUseCaseParams {};

namespace startup_calls {

// POST "/Auth/GenerateOnboardingSessionToken"; the answer's token becomes the session token.
inline platform::reactive::AnyPublisher<TokenResponseModel> generateOnboardingToken(
    InitializationRepo& repository, const GenerateTokenUseCaseParams& params) {
  return repository.generateOnboardingToken(params);
}
// GET "/Configuration/GetStepsConfiguration" with the session token: the tenant's steps in order.
inline platform::reactive::AnyPublisher<std::vector<StepModel>> getConfigurations(
    InitializationRepo& repository, const GetConfigurationsUseCaseParams&) {
  return repository.getConfigurations({});
}

}  // namespace startup_calls

class GenerateTokenUseCase final : public RepositoryCallUseCase<&startup_calls::generateOnboardingToken> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GetConfigurationsUseCase final : public RepositoryCallUseCase<&startup_calls::getConfigurations> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_ONBOARDING_SESSION_USE_CASES_H_
