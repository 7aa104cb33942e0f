// The use cases that check what the applicant knows: the password and the answer to a random
// security question. Each is one call of the authentication repository (its function in
// authentication_calls).
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CREDENTIAL_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CREDENTIAL_USE_CASES_H_

#include <cstdint>
#include <string>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/authentication_forget/authentication_repository.h"

namespace talvex {

struct AuthenticatePasswordUseCaseUseCaseParams {
  std::string password;
};
struct GetSecurityQuestionUseCaseUseCaseParams {};
struct ValidateSecurityQuestionAuthenticationUseCaseParams {
  std::int64_t id = 0;
  std::string answer;
};

namespace authentication_calls {

// POST "/authentication/PasswordAuthentication/VerifyPassword" with {"password"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> authenticatePassword(
    AuthenticationRepository& repository, const AuthenticatePasswordUseCaseUseCaseParams& params) {
  return repository.authenticatePassword({.password = params.password});
}
// GET "/authentication/CheckSecurityQuestions/GetRandomQuestion": one of the applicant's questions.
inline platform::reactive::AnyPublisher<SecurityQuestionModel> getSecurityQuestion(
    AuthenticationRepository& repository, const GetSecurityQuestionUseCaseUseCaseParams&) {
  return repository.getSecurityQuestion();
}
// POST "/authentication/CheckSecurityQuestions/Validate" with {"securityQuestionId", "answer"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> validateSecurityQuestion(
    AuthenticationRepository& repository, const ValidateSecurityQuestionAuthenticationUseCaseParams& params) {
  return repository.validateSecurityQuestion({.id = params.id, .answer = params.answer});
}

}  // namespace authentication_calls

class AuthenticatePasswordUseCase final : public RepositoryCallUseCase<&authentication_calls::authenticatePassword> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GetSecurityQuestionUseCase final : public RepositoryCallUseCase<&authentication_calls::getSecurityQuestion> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class ValidateSecurityQuestionAuthenticationUseCase final
    : public RepositoryCallUseCase<&authentication_calls::validateSecurityQuestion> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CREDENTIAL_USE_CASES_H_
