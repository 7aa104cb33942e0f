// The session-token use cases of the update and forget modes. The registry holds each under its
// class name.
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_APP_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_

#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/core/repository_call_use_case.h"

namespace talvex {

// The calls' records as they are sent.
using GenerateUpdateSessionTokenUseCaseParams = GenerateUpdateTokenRequestModel;
using GenerateForgetSessionTokenUseCaseParams = GenerateForgetTokenRequestModel;

namespace startup_calls {

// POST "/Auth/GenerateUpdateRequestSessionToken"; the answer's token becomes the session token.
inline platform::reactive::AnyPublisher<TokenResponseModel> generateUpdateSessionToken(
    InitializationRepo& repository, const GenerateUpdateSessionTokenUseCaseParams& params) {
  return repository.generateUpdateSessionToken(params);
}
// POST "/Auth/GenerateForgetSessionTokenForOrganization"; the answer's token becomes the session token.
inline platform::reactive::AnyPublisher<TokenResponseModel> generateForgetSessionToken(
    InitializationRepo& repository, const GenerateForgetSessionTokenUseCaseParams& params) {
  return repository.generateForgetSessionToken(params);
}

}  // namespace startup_calls

class GenerateUpdateSessionTokenUseCase final
    : public RepositoryCallUseCase<&startup_calls::generateUpdateSessionToken> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GenerateForgetSessionTokenUseCase final
    : public RepositoryCallUseCase<&startup_calls::generateForgetSessionToken> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_UPDATE_FORGET_SESSION_USE_CASES_H_
