// Puts the forget flow's repository and use cases into the service registry. The registry set-up
// runs it at every entry call, once "RequestManagerProtocol" is registered.
//
// Thread contract: main queue, like the rest of the registry set-up.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_REGISTER_FORGET_DEPENDENCIES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_REGISTER_FORGET_DEPENDENCIES_H_

#include "TalvexFramework/core/registry/di_container.h"

namespace talvex {

// Registers ForgetRerpositoryImpl under "ForgetRerpository" over the registered request manager,
// then each use case over the repository, under its class name, in this order:
// "GetForgetConfigurationsUseCase", "GenerateForgetRequestTokenUseCase",
// "GetDefaultEmailForgetAuthenticationUseCase", "VerifyForgetAuthenticationEmailOtpUseCase",
// "SendForgetAuthenticationEmailOtpUseCase", "InitializeForgetRequestUseCase",
// "SubmitForgetPasswordUseCase", "ForgetDeviceUDIDUseCase", "PasswordForgetAuthenticationUseCase",
// "SendForgetLocationInfoUseCase". A missing "RequestManagerProtocol" is a fatal trap.
void registerForgetDependencies(DIContainerProtocol& container = DIContainer::shared());

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_REGISTER_FORGET_DEPENDENCIES_H_
