/*
 * Registers the password step's repository over the request manager, and its submit use case over
 * that repository.
 */
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/registry/registrations_over.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/password/password_use_cases.h"

namespace talvex {

void registerPasswordDependencies() {
  auto& container = DIContainer::shared();
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<PasswordRepository, PasswordRepositoryImpl>("PasswordRepository");
  // This registration builds on "PasswordRepository", the entry that the line above adds.
  RegistrationsOver<PasswordRepository>(container, "PasswordRepository")
      .add<SubmitPasswordUseCase>("SubmitPasswordUseCase");
}

}  // namespace talvex
