// The session-token use cases of the update and forget modes. The registry holds each under its
// class name.
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_APP_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/core/use_case.h"

namespace talvex {

struct GenerateUpdateSessionTokenUseCaseParams {
  std::string tenantId;
  std::string tenantSecret;
  std::string applicantId;
  std::optional<std::vector<TalvexUpdateTypes>> updateSteps = std::nullopt;
};

// POST "/Auth/GenerateUpdateRequestSessionToken"; the answer's token becomes the session token.
class GenerateUpdateSessionTokenUseCase final
    : public RepositoryUseCase<InitializationRepo, GenerateUpdateSessionTokenUseCaseParams, TokenResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<TokenResponseModel> execute(
      const GenerateUpdateSessionTokenUseCaseParams& params) override;
};

struct GenerateForgetSessionTokenUseCaseParams {
  std::string tenantId;
  std::string tenantSecret;
};

// POST "/Auth/GenerateForgetSessionTokenForOrganization"; the answer's token becomes the session token.
class GenerateForgetSessionTokenUseCase final
    : public RepositoryUseCase<InitializationRepo, GenerateForgetSessionTokenUseCaseParams, TokenResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<TokenResponseModel> execute(
      const GenerateForgetSessionTokenUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_
