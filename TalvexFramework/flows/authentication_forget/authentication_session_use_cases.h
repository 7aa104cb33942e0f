// The use cases around the authentication request itself: opening it on the server and checking
// that the applicant's national ID or passport has not expired. Each is one call of the
// authentication repository (its function in authentication_calls).
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_SESSION_USE_CASES_H_

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/authentication_forget/authentication_repository.h"

namespace talvex {

struct InitializeAuthenticationRequestUseCaseParams {};
struct AuthenticateIdOrPassportExpirationUseCaseParams {};

namespace authentication_calls {

// POST "/authentication/AuthenticationRequest/InitializeRequest".
inline platform::reactive::AnyPublisher<EmptyResponseModel> initializeAuthenticationRequest(
    AuthenticationRepository& repository, const InitializeAuthenticationRequestUseCaseParams&) {
  return repository.initializeAuthenticationRequest();
}
// POST "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo".
inline platform::reactive::AnyPublisher<EmptyResponseModel> authenticateIDOrPassportExpiration(
    AuthenticationRepository& repository, const AuthenticateIdOrPassportExpirationUseCaseParams&) {
  return repository.authenticateIDOrPassportExpiration();
}

}  // namespace authentication_calls

class InitializeAuthenticationRequestUseCase final
    : public RepositoryCallUseCase<&authentication_calls::initializeAuthenticationRequest> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class AuthenticateIdOrPassportExpirationUseCase final
    : public RepositoryCallUseCase<&authentication_calls::authenticateIDOrPassportExpiration> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_SESSION_USE_CASES_H_
