// The use cases that open an onboarding session: the session token and the tenant's step
// configuration. The registry holds each under its class name.
//
//   generateTokenUseCase->execute({.tenantId = "t", .tenantSecret = "s", .deviceId = id, .correlationId = ""})
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_ONBOARDING_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_APP_STARTUP_ONBOARDING_SESSION_USE_CASES_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/core/use_case.h"

namespace talvex {

struct GenerateTokenUseCaseParams {
  std::string tenantId;
  std::string tenantSecret;
  std::string deviceId;
  std::string correlationId;
  std::optional<std::string> requestId = std::nullopt;
};

// POST "/Auth/GenerateOnboardingSessionToken"; the answer's token becomes the session token.
class GenerateTokenUseCase final
    : public RepositoryUseCase<InitializationRepo, GenerateTokenUseCaseParams, TokenResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<TokenResponseModel> execute(const GenerateTokenUseCaseParams& params) override;
};

struct GetConfigurationsUseCaseParams {};

// GET "/Configuration/GetStepsConfiguration" with the session token: the tenant's steps in order.
class GetConfigurationsUseCase final
    : public RepositoryUseCase<InitializationRepo, GetConfigurationsUseCaseParams, std::vector<StepModel>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<StepModel>> execute(
      const GetConfigurationsUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_ONBOARDING_SESSION_USE_CASES_H_
