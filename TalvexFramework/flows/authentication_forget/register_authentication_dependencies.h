// Puts the authentication mode's repository and use cases into the service registry. The
// registry set-up runs it at every entry call, once "RequestManagerProtocol" is registered.
//
// Thread contract: main queue, like the rest of the registry set-up.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_REGISTER_AUTHENTICATION_DEPENDENCIES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_REGISTER_AUTHENTICATION_DEPENDENCIES_H_

#include "TalvexFramework/core/registry/di_container.h"

namespace talvex {

// Registers AuthenticationRepositoryImpl under "AuthenticationRepository" over the registered
// request manager, then each use case over the repository, under its class name, in this order:
// "InitializeAuthenticationRequestUseCase", "AuthenticatePasswordUseCase",
// "VerifyAuthenticationEmailOtpUseCase", "SendAuthenticationEmailOtpUseCase",
// "SendAuthenticationPhoneOtpUseCase", "VerifyAuthenticationPhoneOtpUseCase",
// "GetSecurityQuestionUseCase", "ValidateSecurityQuestionAuthenticationUseCase",
// "AuthenticateDeviceLocationUseCase", "AuthenticateFaceUseCase",
// "AuthenticateUsingSameUDIDUseCase", "AuthenticateIdOrPassportExpirationUseCase".
// A missing "RequestManagerProtocol" is a fatal trap.
void registerAuthenticationDependencies(DIContainerProtocol& container = DIContainer::shared());

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_REGISTER_AUTHENTICATION_DEPENDENCIES_H_
