/*
 * Builds the forget flow's part of the service registry in two layers. First the repository goes
 * in over the request manager that is already registered. Then each use case goes in over that
 * repository, under its class name. The repository has to be added first, because every use case
 * is registered over the key it fills.
 */
#include "TalvexFramework/flows/authentication_forget/register_forget_dependencies.h"

#include "TalvexFramework/core/registry/registrations_over.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

namespace {

// The key keeps the spelling of the type name ForgetRerpository. Both steps use this one constant,
// so anything resolving the repository needs the same spelling.
constexpr const char* kRepositoryKey = "ForgetRerpository";

}  // namespace

void registerForgetDependencies(DIContainerProtocol& container) {
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<ForgetRerpository, ForgetRerpositoryImpl>(kRepositoryKey);
  // Every use case below is built over the repository that was registered under kRepositoryKey
  // just above.
  const RegistrationsOver<ForgetRerpository> useCases(container, kRepositoryKey);
  useCases.add<GetForgetConfigurationsUseCase>("GetForgetConfigurationsUseCase");
  useCases.add<GenerateForgetRequestTokenUseCase>("GenerateForgetRequestTokenUseCase");
  useCases.add<GetDefaultEmailForgetAuthenticationUseCase>("GetDefaultEmailForgetAuthenticationUseCase");
  useCases.add<VerifyForgetAuthenticationEmailOtpUseCase>("VerifyForgetAuthenticationEmailOtpUseCase");
  useCases.add<SendForgetAuthenticationEmailOtpUseCase>("SendForgetAuthenticationEmailOtpUseCase");
  useCases.add<InitializeForgetRequestUseCase>("InitializeForgetRequestUseCase");
  useCases.add<SubmitForgetPasswordUseCase>("SubmitForgetPasswordUseCase");
  useCases.add<ForgetDeviceUDIDUseCase>("ForgetDeviceUDIDUseCase");
  useCases.add<PasswordForgetAuthenticationUseCase>("PasswordForgetAuthenticationUseCase");
  useCases.add<SendForgetLocationInfoUseCase>("SendForgetLocationInfoUseCase");
}

}  // namespace talvex
