// The use cases that open a sign-contract session: the session token (a multipart form) and the
// session initialize call. The registry holds each under its class name.
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_SIGN_CONTRACT_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_APP_STARTUP_SIGN_CONTRACT_SESSION_USE_CASES_H_

#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/core/repository_call_use_case.h"

namespace talvex {

// The call's record as it is sent.
using GenerateSignContractSessionTokenUseCaseParams = GenerateSignContractTokenRequestModel;
struct IntializeSignContractSessionUseCaseParams {};

namespace startup_calls {

// POST "/Auth/GenerateSignContractRequestSessionToken"; the answer's token becomes the session token.
inline platform::reactive::AnyPublisher<TokenResponseModel> generateSignContractSessionToken(
    InitializationRepo& repository, const GenerateSignContractSessionTokenUseCaseParams& params) {
  return repository.generateSignContractSessionToken(params);
}
// POST "/SignContractRequest/Initialize" with the session token; the reply is not read.
inline platform::reactive::AnyPublisher<EmptyResponseModel> intializeSignContractSession(
    InitializationRepo& repository, const IntializeSignContractSessionUseCaseParams&) {
  return repository.intializeSignContarctSession({});
}

}  // namespace startup_calls

class GenerateSignContractSessionTokenUseCase final
    : public RepositoryCallUseCase<&startup_calls::generateSignContractSessionToken> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class IntializeSignContractSessionUseCase final
    : public RepositoryCallUseCase<&startup_calls::intializeSignContractSession> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_SIGN_CONTRACT_SESSION_USE_CASES_H_
