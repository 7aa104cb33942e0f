// The use cases that open an authentication session: the session token and the level-of-trust
// steps of the session. The registry holds each under its class name.
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_AUTHENTICATION_STARTUP_USE_CASES_H_
#define TALVEXFRAMEWORK_APP_STARTUP_AUTHENTICATION_STARTUP_USE_CASES_H_

#include <vector>

#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/core/repository_call_use_case.h"

namespace talvex {

// The call's record as it is sent.
using GenerateAuthenticationSessionTokenUseCaseParams = GenerateAuthenticationSessionTokenRequestModel;
struct GetAuthenticationConfigurationsUseCaseParams {};

namespace startup_calls {

// POST "/Auth/GenerateAuthRequestSessionToken"; the answer's token becomes the session token.
inline platform::reactive::AnyPublisher<TokenResponseModel> generateAuthenticationSessionToken(
    InitializationRepo& repository, const GenerateAuthenticationSessionTokenUseCaseParams& params) {
  return repository.generateAuthenticationSessionToken(params);
}
// GET "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps" with the session token.
inline platform::reactive::AnyPublisher<std::vector<AuthenticationStepModel>> getAuthenticationConfigurations(
    InitializationRepo& repository, const GetAuthenticationConfigurationsUseCaseParams&) {
  return repository.getAuthenticationConfigurations({});
}

}  // namespace startup_calls

class GenerateAuthenticationSessionTokenUseCase final
    : public RepositoryCallUseCase<&startup_calls::generateAuthenticationSessionToken> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GetAuthenticationConfigurationsUseCase final
    : public RepositoryCallUseCase<&startup_calls::getAuthenticationConfigurations> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_AUTHENTICATION_STARTUP_USE_CASES_H_
