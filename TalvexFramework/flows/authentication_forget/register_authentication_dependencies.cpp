/*
 * Registers the authentication repository and twelve use cases in the container. The repository is
 * registered under kRepositoryKey and is built over the item registered as
 * "RequestManagerProtocol". Each use case is then registered under its own type's name and built
 * over the item under kRepositoryKey. These are the keys the authentication screens resolve.
 */
#include "TalvexFramework/flows/authentication_forget/register_authentication_dependencies.h"

#include "TalvexFramework/core/registry/registrations_over.h"
#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

namespace {

// One constant names the repository for both its registration and the use cases built over it, so
// the two cannot drift apart.
constexpr const char* kRepositoryKey = "AuthenticationRepository";

}  // namespace

void registerAuthenticationDependencies(DIContainerProtocol& container) {
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<AuthenticationRepository, AuthenticationRepositoryImpl>(kRepositoryKey);
  // Every add below builds its use case over the item under kRepositoryKey.
  const RegistrationsOver<AuthenticationRepository> useCases(container, kRepositoryKey);
  useCases.add<InitializeAuthenticationRequestUseCase>("InitializeAuthenticationRequestUseCase");
  useCases.add<AuthenticatePasswordUseCase>("AuthenticatePasswordUseCase");
  useCases.add<VerifyAuthenticationEmailOtpUseCase>("VerifyAuthenticationEmailOtpUseCase");
  useCases.add<SendAuthenticationEmailOtpUseCase>("SendAuthenticationEmailOtpUseCase");
  useCases.add<SendAuthenticationPhoneOtpUseCase>("SendAuthenticationPhoneOtpUseCase");
  useCases.add<VerifyAuthenticationPhoneOtpUseCase>("VerifyAuthenticationPhoneOtpUseCase");
  useCases.add<GetSecurityQuestionUseCase>("GetSecurityQuestionUseCase");
  useCases.add<ValidateSecurityQuestionAuthenticationUseCase>("ValidateSecurityQuestionAuthenticationUseCase");
  useCases.add<AuthenticateDeviceLocationUseCase>("AuthenticateDeviceLocationUseCase");
  useCases.add<AuthenticateFaceUseCase>("AuthenticateFaceUseCase");
  useCases.add<AuthenticateUsingSameUDIDUseCase>("AuthenticateUsingSameUDIDUseCase");
  useCases.add<AuthenticateIdOrPassportExpirationUseCase>("AuthenticateIdOrPassportExpirationUseCase");
}

}  // namespace talvex
