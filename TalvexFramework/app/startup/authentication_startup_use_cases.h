// The use cases that open an authentication session: the session token and the level-of-trust
// steps of the session. The registry holds each under its class name.
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_AUTHENTICATION_STARTUP_USE_CASES_H_
#define TALVEXFRAMEWORK_APP_STARTUP_AUTHENTICATION_STARTUP_USE_CASES_H_

#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/core/use_case.h"

namespace talvex {

struct GenerateAuthenticationSessionTokenUseCaseParams {
  std::string tenantId;
  std::string tenantSecret;
  std::string applicantId;
  std::string levelOfTrustId;
};

// POST "/Auth/GenerateAuthRequestSessionToken"; the answer's token becomes the session token.
class GenerateAuthenticationSessionTokenUseCase final
    : public RepositoryUseCase<InitializationRepo, GenerateAuthenticationSessionTokenUseCaseParams,
                               TokenResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<TokenResponseModel> execute(
      const GenerateAuthenticationSessionTokenUseCaseParams& params) override;
};

struct GetAuthenticationConfigurationsUseCaseParams {};

// GET "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps" with the session token.
class GetAuthenticationConfigurationsUseCase final
    : public RepositoryUseCase<InitializationRepo, GetAuthenticationConfigurationsUseCaseParams,
                               std::vector<AuthenticationStepModel>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<AuthenticationStepModel>> execute(
      const GetAuthenticationConfigurationsUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_AUTHENTICATION_STARTUP_USE_CASES_H_
