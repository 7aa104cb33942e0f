#include "TalvexFramework/flows/update/hub/register_update_dependencies.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/flows/update/items/update_email_use_cases.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/flows/update/items/update_password_device_use_cases.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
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
  // The password and device items.
  registerUseCase<UpdateDeviceUDIDUseCase>("UpdateDeviceUDIDUseCase");
  registerUseCase<SubmitUpdatePasswordUseCase>("SubmitUpdatePasswordUseCase");
}

// The phone module: its repository under "UpdateMobileVerificationRepository", its use cases over it.
void registerUpdateMobileVerificationDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<UpdateMobileVerificationRepository>(
      std::make_shared<UpdateMobileVerificationRepositoryImpl>(
          container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      "UpdateMobileVerificationRepository");
  const auto add = [&container]<class UseCaseType>(const char* key) {
    container.registerService<UseCaseType>(
        std::make_shared<UseCaseType>(
            container.resolve<UpdateMobileVerificationRepository>("UpdateMobileVerificationRepository")),
        key);
  };
  add.operator()<UpdateAddPhoneNumberUseCase>("UpdateAddPhoneNumberUseCase");
  add.operator()<UpdateGetCountriesUseCase>("UpdateGetCountriesUseCase");
  add.operator()<UpdateSubmitMobileOtpUseCase>("UpdateSubmitMobileOtpUseCase");
  add.operator()<UpdateGetVerifiedPhonesUseCase>("UpdateGetVerifiedPhonesUseCase");
  add.operator()<UpdateSetDefaultPhoneUseCase>("UpdateSetDefaultPhoneUseCase");
  add.operator()<UpdateSendPhoneOtpUseCase>("UpdateSendPhoneOtpUseCase");
  add.operator()<UpdateDeletePhoneUseCase>("UpdateDeletePhoneUseCase");
  add.operator()<UpdatePhoneNumberUseCase>("UpdatePhoneNumberUseCase");
}

// The e-mail module: its repository under "UpdateEmailVerificationRepository", its use cases over it.
void registerUpdateEmailVerificationDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<UpdateEmailVerificationRepository>(
      std::make_shared<UpdateEmailVerificationRepositoryImpl>(
          container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      "UpdateEmailVerificationRepository");
  const auto add = [&container]<class UseCaseType>(const char* key) {
    container.registerService<UseCaseType>(
        std::make_shared<UseCaseType>(
            container.resolve<UpdateEmailVerificationRepository>("UpdateEmailVerificationRepository")),
        key);
  };
  add.operator()<UpdateSendEmailOtpUseCase>("UpdateSendEmailOtpUseCase");
  add.operator()<UpdateDeleteEmailUseCase>("UpdateDeleteEmailUseCase");
  add.operator()<UpdateSubmitEmailOtpUseCase>("UpdateSubmitEmailOtpUseCase");
  add.operator()<UpdateGetVerifiedEmailsUseCase>("UpdateGetVerifiedEmailsUseCase");
  add.operator()<UpdateEmailUseCase>("UpdateEmailUseCase");
  add.operator()<UpdateSetDefaultEmailUseCase>("UpdateSetDefaultEmailUseCase");
  add.operator()<UpdateAddEmailUseCase>("UpdateAddEmailUseCase");
}

}  // namespace talvex
