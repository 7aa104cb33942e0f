// Puts the phone step's repository and use cases into the service registry. The registry set-up
// runs it at every entry call, once "RequestManagerProtocol" is registered.
//
// Thread contract: main queue, like the rest of the registry set-up.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_REGISTER_MOBILE_VERIFICATION_DEPENDENCIES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_REGISTER_MOBILE_VERIFICATION_DEPENDENCIES_H_

#include "TalvexFramework/core/registry/di_container.h"

namespace talvex {

// Registers MobileVerificationRepositoryImpl under "MobileVerificationRepository" over the
// registered request manager, then each use case over it, under its class name, in this order:
// "AddPhoneNumberUseCase", "GetCountriesUseCase", "SubmitMobileOtpUseCase",
// "GetVerifiedPhonesUseCase", "SetDefaultPhoneUseCase", "ApprovePhonesUseCase",
// "SendPhoneOtpUseCase", "DeletePhoneUseCase". A missing "RequestManagerProtocol" is a fatal trap.
void registerMobileVerificationDependencies(DIContainerProtocol& container = DIContainer::shared());

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_REGISTER_MOBILE_VERIFICATION_DEPENDENCIES_H_
