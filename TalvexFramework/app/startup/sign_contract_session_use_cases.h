// The use cases that open a sign-contract session: the session token (a multipart form) and the
// session initialize call. The registry holds each under its class name.
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_SIGN_CONTRACT_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_APP_STARTUP_SIGN_CONTRACT_SESSION_USE_CASES_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/core/use_case.h"

namespace talvex {

// The fields of GenerateSignContractTokenRequestModel.
struct GenerateSignContractSessionTokenUseCaseParams {
  std::string tenantId;
  std::string tenantSecret;
  std::string applicantId;
  std::string signContractMode;
  std::string signContractApproach;
  std::string contractTemplateId;
  std::optional<std::string> contractParams = std::nullopt;
};

// POST "/Auth/GenerateSignContractRequestSessionToken"; the answer's token becomes the session token.
class GenerateSignContractSessionTokenUseCase final
    : public RepositoryUseCase<InitializationRepo, GenerateSignContractSessionTokenUseCaseParams, TokenResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<TokenResponseModel> execute(
      const GenerateSignContractSessionTokenUseCaseParams& params) override;
};

struct IntializeSignContractSessionUseCaseParams {};

// POST "/SignContractRequest/Initialize" with the session token; the reply is not read.
class IntializeSignContractSessionUseCase final
    : public RepositoryUseCase<InitializationRepo, IntializeSignContractSessionUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const IntializeSignContractSessionUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_SIGN_CONTRACT_SESSION_USE_CASES_H_
