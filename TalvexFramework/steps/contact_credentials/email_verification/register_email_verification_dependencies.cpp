#include "TalvexFramework/steps/contact_credentials/email_verification/register_email_verification_dependencies.h"

#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

namespace {

constexpr const char* kRepositoryKey = "EmailVerificationRepository";

template <typename UseCaseT>
void registerUseCase(DIContainerProtocol& container, const char* key) {
  container.registerService<UseCaseT>(
      std::make_shared<UseCaseT>(container.resolve<EmailVerificationRepository>(kRepositoryKey)), key);
}

}  // namespace

void registerEmailVerificationDependencies(DIContainerProtocol& container) {
  auto requestManager = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  container.registerService<EmailVerificationRepository>(
      std::make_shared<EmailVerificationRepositoryImpl>(requestManager), kRepositoryKey);
  registerUseCase<AddEmailAddressUseCase>(container, "AddEmailAddressUseCase");
  container.registerService<GetCountriesUseCase>(
      std::make_shared<GetCountriesUseCase>(
          container.resolve<MobileVerificationRepository>("MobileVerificationRepository")),
      "GetCountriesUseCase");
  registerUseCase<GetVerifiedEmailsUseCase>(container, "GetVerifiedEmailsUseCase");
  registerUseCase<SetDefaultEmailUseCase>(container, "SetDefaultEmailUseCase");
  registerUseCase<ApproveEmailsUseCase>(container, "ApproveEmailsUseCase");
  registerUseCase<SendEmailOtpUseCase>(container, "SendEmailOtpUseCase");
  registerUseCase<SubmitEmailOtpUseCase>(container, "SubmitEmailOtpUseCase");
  registerUseCase<DeleteEmailUseCase>(container, "DeleteEmailUseCase");
}

}  // namespace talvex
