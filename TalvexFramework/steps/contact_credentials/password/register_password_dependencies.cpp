#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/password/password_use_cases.h"

namespace talvex {

void registerPasswordDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<PasswordRepository>(
      std::make_shared<PasswordRepositoryImpl>(container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      "PasswordRepository");
  container.registerService<SubmitPasswordUseCase>(
      std::make_shared<SubmitPasswordUseCase>(container.resolve<PasswordRepository>("PasswordRepository")),
      "SubmitPasswordUseCase");
}

}  // namespace talvex
