#include "TalvexFramework/flows/update/hub/register_update_dependencies.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

namespace {

template <class UseCaseType>
void registerUseCase(const char* key) {
  auto& container = DIContainer::shared();
  container.registerService<UseCaseType>(
      std::make_shared<UseCaseType>(container.resolve<UpdateRerpository>("UpdateRerpository")), key);
}

}  // namespace

void registerUpdateDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<UpdateRerpository>(
      std::make_shared<UpdateRerpositoryImpl>(container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      "UpdateRerpository");
  registerUseCase<GetUpdateConfigurationsUseCase>("GetUpdateConfigurationsUseCase");
  registerUseCase<GetUpdateAuthenticationTypeUseCase>("GetUpdateAuthenticationTypeUseCase");
  registerUseCase<InitializeUpdateRequestUseCase>("InitializeUpdateRequestUseCase");
  registerUseCase<ValidateUpdateAuthenticationSecurityQuestionUseCase>(
      "ValidateUpdateAuthenticationSecurityQuestionUseCase");
  registerUseCase<GetUpdateAuthenticationSecurityQuestionUseCase>("GetUpdateAuthenticationSecurityQuestionUseCase");
  registerUseCase<UpdateAuthenticateUsingSameUDIDUseCase>("UpdateAuthenticateUsingSameUDIDUseCase");
  registerUseCase<UpdateAuthenticateFaceUseCase>("UpdateAuthenticateFaceUseCase");
  registerUseCase<SendUpdateAuthenticationEmailOtpUseCase>("SendUpdateAuthenticationEmailOtpUseCase");
  registerUseCase<VerifyUpdateAuthenticationEmailOtpUseCase>("VerifyUpdateAuthenticationEmailOtpUseCase");
  registerUseCase<PasswordUpdateAuthenticationUseCase>("PasswordUpdateAuthenticationUseCase");
  registerUseCase<VerifyUpdateAuthenticationPhoneOtpUseCase>("VerifyUpdateAuthenticationPhoneOtpUseCase");
  registerUseCase<SendUpdateAuthenticationPhoneOtpUseCase>("SendUpdateAuthenticationPhoneOtpUseCase");
  // The security-question, location, passport and national-ID items.
  registerUseCase<SendUpdateLocationInfoUseCase>("SendUpdateLocationInfoUseCase");
  registerUseCase<UpdateNationalIdUploadBackImageUseCase>("UpdateNationalIdUploadBackImageUseCase");
  registerUseCase<UpdateNationalIdApproveFrontUseCase>("UpdateNationalIdApproveFrontUseCase");
  registerUseCase<UpdateNationalIdApproveBackUseCase>("UpdateNationalIdApproveBackUseCase");
  registerUseCase<UpdateUploadFrontImageUseCase>("UpdateUploadFrontImageUseCase");
  registerUseCase<IsTranslationEnableldUseCase>("IsTranslationEnableldUseCase");
  registerUseCase<ApproveUpdatePassportUseCase>("ApproveUpdatePassportUseCase");
  registerUseCase<UploadUpdatePassportImageUseCase>("UploadUpdatePassportImageUseCase");
  registerUseCase<SubmitUpdateSecuirtyQuestionsUseCase>("SubmitUpdateSecuirtyQuestionsUseCase");
  registerUseCase<GetUpdateSecuirtyQuestionsUseCase>("GetUpdateSecuirtyQuestionsUseCase");
}

}  // namespace talvex
