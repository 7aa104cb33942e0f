/*
 * Adds the personal-confirmation repositories and use cases to the registry in the order they
 * depend on each other. First come the repositories, built over the registered request manager.
 * Then come the use cases, each built over the repository that matches it.
 */
#include "TalvexFramework/steps/documents_face/personal_confirmation/register_personal_confirmation_dependencies.h"

#include "TalvexFramework/core/registry/registrations_over.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"

namespace talvex {

namespace {

// These names are used twice: once to register the repositories and once to find them again for
// the use cases, so the two uses cannot drift apart.
constexpr const char* kNationalIdRepository = "NationalIdRepository";
constexpr const char* kPassportRepository = "PassportRepository";

}  // namespace

void registerPersonalConfirmationDependencies(DIContainerProtocol& container) {
  // The repositories have to be registered first, because the two RegistrationsOver objects below
  // look them up by these names.
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<NationalIdRepository, NationalIdRepositoryImpl>(kNationalIdRepository)
      .add<PassportRepository, PassportRepositoryImpl>(kPassportRepository);
  const RegistrationsOver<NationalIdRepository> nationalIdUseCases(container, kNationalIdRepository);
  const RegistrationsOver<PassportRepository> passportUseCases(container, kPassportRepository);
  nationalIdUseCases.add<UploadNationalIdFrontImageUseCase>("UploadNationalIdFrontImageUseCase");
  nationalIdUseCases.add<ApproveFrontNationalIdUseCase>("ApproveFrontNationalIdUseCase");
  nationalIdUseCases.add<ApproveBackNationalIdUseCase>("ApproveBackNationalIdUseCase");
  nationalIdUseCases.add<UploadNationalIdBackImageUseCase>("UploadNationalIdBackImageUseCase");
  passportUseCases.add<UploadPassportImageUseCase>("UploadPassportImageUseCase");
  passportUseCases.add<ApprovePassportUseCase>("ApprovePassportUseCase");
  // Although this is the selection use case, it is built over the national ID repository. It is
  // the entry that the choice screen's constructor resolves.
  nationalIdUseCases.add<SelectPersonaliConfirmationsUseCase>("SelectPersonaliConfirmationsUseCase");
}

}  // namespace talvex
