// The session-token use cases of the update and forget modes. The registry holds each under its
// class name.
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_CORE_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_CORE_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/app/startup/initialization_repo.h"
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
    : public UseCase<GenerateUpdateSessionTokenUseCaseParams, TokenResponseModel> {
 public:
  explicit GenerateUpdateSessionTokenUseCase(std::shared_ptr<InitializationRepo> initializationRepo)
      : initializationRepo_(std::move(initializationRepo)) {}
  platform::reactive::AnyPublisher<TokenResponseModel> execute(
      const GenerateUpdateSessionTokenUseCaseParams& params) override;

 private:
  const std::shared_ptr<InitializationRepo> initializationRepo_;
};

struct GenerateForgetSessionTokenUseCaseParams {
  std::string tenantId;
  std::string tenantSecret;
};

// POST "/Auth/GenerateForgetSessionTokenForOrganization"; the answer's token becomes the session token.
class GenerateForgetSessionTokenUseCase final
    : public UseCase<GenerateForgetSessionTokenUseCaseParams, TokenResponseModel> {
 public:
  explicit GenerateForgetSessionTokenUseCase(std::shared_ptr<InitializationRepo> initializationRepo)
      : initializationRepo_(std::move(initializationRepo)) {}
  platform::reactive::AnyPublisher<TokenResponseModel> execute(
      const GenerateForgetSessionTokenUseCaseParams& params) override;

 private:
  const std::shared_ptr<InitializationRepo> initializationRepo_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_
