#include "TalvexFramework/steps/contact_credentials/mobile_verification/register_mobile_verification_dependencies.h"

#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

namespace {

constexpr const char* kRepositoryKey = "MobileVerificationRepository";

template <typename UseCaseT>
void registerUseCase(DIContainerProtocol& container, const char* key) {
  container.registerService<UseCaseT>(
      std::make_shared<UseCaseT>(container.resolve<MobileVerificationRepository>(kRepositoryKey)), key);
}

}  // namespace

void registerMobileVerificationDependencies(DIContainerProtocol& container) {
  auto requestManager = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  container.registerService<MobileVerificationRepository>(
      std::make_shared<MobileVerificationRepositoryImpl>(requestManager), kRepositoryKey);
  registerUseCase<AddPhoneNumberUseCase>(container, "AddPhoneNumberUseCase");
  registerUseCase<GetCountriesUseCase>(container, "GetCountriesUseCase");
  registerUseCase<SubmitMobileOtpUseCase>(container, "SubmitMobileOtpUseCase");
  registerUseCase<GetVerifiedPhonesUseCase>(container, "GetVerifiedPhonesUseCase");
  registerUseCase<SetDefaultPhoneUseCase>(container, "SetDefaultPhoneUseCase");
  registerUseCase<ApprovePhonesUseCase>(container, "ApprovePhonesUseCase");
  registerUseCase<SendPhoneOtpUseCase>(container, "SendPhoneOtpUseCase");
  registerUseCase<DeletePhoneUseCase>(container, "DeletePhoneUseCase");
}

}  // namespace talvex
