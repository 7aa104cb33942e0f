/*
 * Fills the registry for the phone step. It adds the repository over the registered request
 * manager first, then adds eight use cases over that repository, each under its class name. The
 * use cases are built over the repository just added, so the repository's line has to come first.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/register_mobile_verification_dependencies.h"

#include "TalvexFramework/core/registry/registrations_over.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

namespace {

// This key is both the one the repository is added under and the one the use cases are registered
// over, so the two always match.
constexpr const char* kRepositoryKey = "MobileVerificationRepository";

}  // namespace

void registerMobileVerificationDependencies(DIContainerProtocol& container) {
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<MobileVerificationRepository, MobileVerificationRepositoryImpl>(kRepositoryKey);
  const RegistrationsOver<MobileVerificationRepository> useCases(container, kRepositoryKey);
  useCases.add<AddPhoneNumberUseCase>("AddPhoneNumberUseCase");
  useCases.add<GetCountriesUseCase>("GetCountriesUseCase");
  useCases.add<SubmitMobileOtpUseCase>("SubmitMobileOtpUseCase");
  useCases.add<GetVerifiedPhonesUseCase>("GetVerifiedPhonesUseCase");
  useCases.add<SetDefaultPhoneUseCase>("SetDefaultPhoneUseCase");
  useCases.add<ApprovePhonesUseCase>("ApprovePhonesUseCase");
  useCases.add<SendPhoneOtpUseCase>("SendPhoneOtpUseCase");
  useCases.add<DeletePhoneUseCase>("DeletePhoneUseCase");
}

}  // namespace talvex
