// The password step's use case over its repository, and the module's registration:
//   registerPasswordDependencies()  "PasswordRepository", "SubmitPasswordUseCase"
// (needs "RequestManagerProtocol"; main queue, inside the registry's fill).
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_USE_CASES_H_

#include <string>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/steps/contact_credentials/password/password_repository.h"

namespace talvex {

struct SubmitPasswordUseCaseParams {
  std::string password;
};

class SubmitPasswordUseCase final
    : public RepositoryUseCase<PasswordRepository, SubmitPasswordUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SubmitPasswordUseCaseParams& params) override {
    return repository_->submitPassword(params.password);
  }
};

void registerPasswordDependencies();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_USE_CASES_H_
