// Registers services built over one dependency already in the registry: a repository over the
// request manager, a module's use cases over its repository.
//
//   const RegistrationsOver<EmailRepository> useCases(container, "EmailRepository");
//   useCases.add<SendEmailOtpUseCase>("SendEmailOtpUseCase");
//   RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
//       .add<EmailRepository, EmailRepositoryImpl>("EmailRepository");
//
// Each add() resolves the dependency at that moment (a lookup of a missing key is the registry's
// fatal trap), builds the service over it, and registers it under `key` as Service.
//
// Thread contract: as the registry's (filled on the main queue).
#ifndef TALVEXFRAMEWORK_CORE_REGISTRY_REGISTRATIONS_OVER_H_
#define TALVEXFRAMEWORK_CORE_REGISTRY_REGISTRATIONS_OVER_H_

#include <memory>
#include <string>
#include <utility>

#include "TalvexFramework/core/registry/di_container_protocol.h"

namespace talvex {

template <typename Dependency>
class RegistrationsOver {
 public:
  RegistrationsOver(DIContainerProtocol& container, std::string dependencyKey)
      : container_(container), dependencyKey_(std::move(dependencyKey)) {}

  // Registers Implementation, built over the dependency, under `key` as Service.
  template <typename Service, typename Implementation = Service>
  const RegistrationsOver& add(std::string key) const {
    container_.registerService<Service>(
        std::make_shared<Implementation>(container_.resolve<Dependency>(dependencyKey_)), std::move(key));
    return *this;
  }

 private:
  DIContainerProtocol& container_;
  std::string dependencyKey_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_REGISTRY_REGISTRATIONS_OVER_H_
