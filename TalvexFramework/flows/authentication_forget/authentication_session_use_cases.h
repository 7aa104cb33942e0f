// The use cases around the authentication request itself: opening it on the server and checking
// that the applicant's national ID or passport has not expired.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_SESSION_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_SESSION_USE_CASES_H_

#include "TalvexFramework/flows/authentication_forget/authentication_use_case.h"

namespace talvex {

struct InitializeAuthenticationRequestUseCaseParams {};

// POST "/authentication/AuthenticationRequest/InitializeRequest".
class InitializeAuthenticationRequestUseCase final
    : public AuthenticationUseCase<InitializeAuthenticationRequestUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const InitializeAuthenticationRequestUseCaseParams& params) override;
};

struct AuthenticateIdOrPassportExpirationUseCaseParams {};

// POST "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo".
class AuthenticateIdOrPassportExpirationUseCase final
    : public AuthenticationUseCase<AuthenticateIdOrPassportExpirationUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const AuthenticateIdOrPassportExpirationUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_SESSION_USE_CASES_H_
