// Puts the e-mail step's repository and use cases into the service registry. The registry set-up
// runs it at every entry call, after the phone step's registration, whose repository it needs.
//
// Thread contract: main queue, like the rest of the registry set-up.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_REGISTER_EMAIL_VERIFICATION_DEPENDENCIES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_REGISTER_EMAIL_VERIFICATION_DEPENDENCIES_H_

#include "TalvexFramework/core/registry/di_container.h"

namespace talvex {

// Registers EmailVerificationRepositoryImpl under "EmailVerificationRepository" over the
// registered request manager; "AddEmailAddressUseCase" over it; a new "GetCountriesUseCase" over
// "MobileVerificationRepository" (replacing the phone step's); then "GetVerifiedEmailsUseCase",
// "SetDefaultEmailUseCase", "ApproveEmailsUseCase", "SendEmailOtpUseCase",
// "SubmitEmailOtpUseCase" and "DeleteEmailUseCase" over the e-mail repository. A missing
// "RequestManagerProtocol" or "MobileVerificationRepository" is a fatal trap.
void registerEmailVerificationDependencies(DIContainerProtocol& container = DIContainer::shared());

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_REGISTER_EMAIL_VERIFICATION_DEPENDENCIES_H_
