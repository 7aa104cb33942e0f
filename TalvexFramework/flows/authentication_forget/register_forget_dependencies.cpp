#include "TalvexFramework/flows/authentication_forget/register_forget_dependencies.h"

#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

namespace {

constexpr const char* kRepositoryKey = "ForgetRerpository";

// Builds UseCaseT over the repository resolved again and registers it under `key`.
template <typename UseCaseT>
void registerUseCase(DIContainerProtocol& container, const char* key) {
  container.registerService<UseCaseT>(std::make_shared<UseCaseT>(container.resolve<ForgetRerpository>(kRepositoryKey)),
                                      key);
}

}  // namespace

void registerForgetDependencies(DIContainerProtocol& container) {
  auto requestManager = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  container.registerService<ForgetRerpository>(std::make_shared<ForgetRerpositoryImpl>(requestManager), kRepositoryKey);
  registerUseCase<GetForgetConfigurationsUseCase>(container, "GetForgetConfigurationsUseCase");
  registerUseCase<GenerateForgetRequestTokenUseCase>(container, "GenerateForgetRequestTokenUseCase");
  registerUseCase<GetDefaultEmailForgetAuthenticationUseCase>(container, "GetDefaultEmailForgetAuthenticationUseCase");
  registerUseCase<VerifyForgetAuthenticationEmailOtpUseCase>(container, "VerifyForgetAuthenticationEmailOtpUseCase");
  registerUseCase<SendForgetAuthenticationEmailOtpUseCase>(container, "SendForgetAuthenticationEmailOtpUseCase");
  registerUseCase<InitializeForgetRequestUseCase>(container, "InitializeForgetRequestUseCase");
  registerUseCase<SubmitForgetPasswordUseCase>(container, "SubmitForgetPasswordUseCase");
  registerUseCase<ForgetDeviceUDIDUseCase>(container, "ForgetDeviceUDIDUseCase");
  registerUseCase<PasswordForgetAuthenticationUseCase>(container, "PasswordForgetAuthenticationUseCase");
  registerUseCase<SendForgetLocationInfoUseCase>(container, "SendForgetLocationInfoUseCase");
}

}  // namespace talvex
