// Puts the personal-confirmation step's repositories and use cases (national ID and passport)
// into the service registry. The registry set-up runs it at every entry call, right after the
// tutorial's registration.
//
// Thread contract: main queue, like the rest of the registry set-up.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_REGISTER_PERSONAL_CONFIRMATION_DEPENDENCIES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_REGISTER_PERSONAL_CONFIRMATION_DEPENDENCIES_H_

#include "TalvexFramework/core/registry/di_container.h"

namespace talvex {

// Registers, in this order: "NationalIdRepository" and "PassportRepository" over the registered
// request manager; over the national-ID repository "UploadNationalIdFrontImageUseCase",
// "ApproveFrontNationalIdUseCase", "ApproveBackNationalIdUseCase",
// "UploadNationalIdBackImageUseCase"; over the passport repository "UploadPassportImageUseCase",
// "ApprovePassportUseCase"; then "SelectPersonaliConfirmationsUseCase". A missing
// "RequestManagerProtocol" is a fatal trap before anything is registered.
void registerPersonalConfirmationDependencies(DIContainerProtocol& container = DIContainer::shared());

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_REGISTER_PERSONAL_CONFIRMATION_DEPENDENCIES_H_
