// The use cases that check what the applicant knows: the password and the answer to a random
// security question.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CREDENTIAL_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CREDENTIAL_USE_CASES_H_

#include <cstdint>
#include <string>

#include "TalvexFramework/flows/authentication_forget/authentication_use_case.h"

namespace talvex {

struct AuthenticatePasswordUseCaseUseCaseParams {
  std::string password;
};

// POST "/authentication/PasswordAuthentication/VerifyPassword" with {"password"}.
class AuthenticatePasswordUseCase final
    : public AuthenticationUseCase<AuthenticatePasswordUseCaseUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const AuthenticatePasswordUseCaseUseCaseParams& params) override;
};

struct GetSecurityQuestionUseCaseUseCaseParams {};

// GET "/authentication/CheckSecurityQuestions/GetRandomQuestion": one of the applicant's questions.
class GetSecurityQuestionUseCase final
    : public AuthenticationUseCase<GetSecurityQuestionUseCaseUseCaseParams, SecurityQuestionModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<SecurityQuestionModel> execute(
      const GetSecurityQuestionUseCaseUseCaseParams& params) override;
};

struct ValidateSecurityQuestionAuthenticationUseCaseParams {
  std::int64_t id = 0;
  std::string answer;
};

// POST "/authentication/CheckSecurityQuestions/Validate" with {"securityQuestionId", "answer"}.
class ValidateSecurityQuestionAuthenticationUseCase final
    : public AuthenticationUseCase<ValidateSecurityQuestionAuthenticationUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const ValidateSecurityQuestionAuthenticationUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CREDENTIAL_USE_CASES_H_
