#include "TalvexFramework/flows/authentication_forget/register_authentication_dependencies.h"

#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

namespace {

constexpr const char* kRepositoryKey = "AuthenticationRepository";

// Builds UseCaseT over the repository resolved again and registers it under `key`.
template <typename UseCaseT>
void registerUseCase(DIContainerProtocol& container, const char* key) {
  container.registerService<UseCaseT>(
      std::make_shared<UseCaseT>(container.resolve<AuthenticationRepository>(kRepositoryKey)), key);
}

}  // namespace

void registerAuthenticationDependencies(DIContainerProtocol& container) {
  auto requestManager = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  container.registerService<AuthenticationRepository>(std::make_shared<AuthenticationRepositoryImpl>(requestManager),
                                                      kRepositoryKey);
  registerUseCase<InitializeAuthenticationRequestUseCase>(container, "InitializeAuthenticationRequestUseCase");
  registerUseCase<AuthenticatePasswordUseCase>(container, "AuthenticatePasswordUseCase");
  registerUseCase<VerifyAuthenticationEmailOtpUseCase>(container, "VerifyAuthenticationEmailOtpUseCase");
  registerUseCase<SendAuthenticationEmailOtpUseCase>(container, "SendAuthenticationEmailOtpUseCase");
  registerUseCase<SendAuthenticationPhoneOtpUseCase>(container, "SendAuthenticationPhoneOtpUseCase");
  registerUseCase<VerifyAuthenticationPhoneOtpUseCase>(container, "VerifyAuthenticationPhoneOtpUseCase");
  registerUseCase<GetSecurityQuestionUseCase>(container, "GetSecurityQuestionUseCase");
  registerUseCase<ValidateSecurityQuestionAuthenticationUseCase>(container,
                                                                 "ValidateSecurityQuestionAuthenticationUseCase");
  registerUseCase<AuthenticateDeviceLocationUseCase>(container, "AuthenticateDeviceLocationUseCase");
  registerUseCase<AuthenticateFaceUseCase>(container, "AuthenticateFaceUseCase");
  registerUseCase<AuthenticateUsingSameUDIDUseCase>(container, "AuthenticateUsingSameUDIDUseCase");
  registerUseCase<AuthenticateIdOrPassportExpirationUseCase>(container, "AuthenticateIdOrPassportExpirationUseCase");
}

}  // namespace talvex
