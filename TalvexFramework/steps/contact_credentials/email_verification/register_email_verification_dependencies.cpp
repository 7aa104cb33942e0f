/*
 * Fills the registry for the e-mail step. The repository is registered over the request manager
 * first, because every e-mail use case after it is built over that repository under the same key.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/register_email_verification_dependencies.h"

#include "TalvexFramework/core/registry/registrations_over.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

namespace {

// Shared by the repository registration and the use-case registrations, so that the lookup key is
// the same in both.
constexpr const char* kRepositoryKey = "EmailVerificationRepository";

}  // namespace

void registerEmailVerificationDependencies(DIContainerProtocol& container) {
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<EmailVerificationRepository, EmailVerificationRepositoryImpl>(kRepositoryKey);
  const RegistrationsOver<EmailVerificationRepository> useCases(container, kRepositoryKey);
  useCases.add<AddEmailAddressUseCase>("AddEmailAddressUseCase");
  // Registers GetCountriesUseCase over the phone step's repository, so that repository must
  // already be in the registry.
  RegistrationsOver<MobileVerificationRepository>(container, "MobileVerificationRepository")
      .add<GetCountriesUseCase>("GetCountriesUseCase");
  useCases.add<GetVerifiedEmailsUseCase>("GetVerifiedEmailsUseCase");
  useCases.add<SetDefaultEmailUseCase>("SetDefaultEmailUseCase");
  useCases.add<ApproveEmailsUseCase>("ApproveEmailsUseCase");
  useCases.add<SendEmailOtpUseCase>("SendEmailOtpUseCase");
  useCases.add<SubmitEmailOtpUseCase>("SubmitEmailOtpUseCase");
  useCases.add<DeleteEmailUseCase>("DeleteEmailUseCase");
}

}  // namespace talvex
