/*
 * Fills the shared registry with the update flow's services in three independent groups: the hub
 * and its gates, the phone module, and the e-mail module. Each group first adds a repository
 * implementation built over the entry at "RequestManagerProtocol", then adds its use cases built
 * over that repository's key. Every key is a plain string equal to the class name, including its
 * spelling. A key that differs from the one used to resolve it leaves that service unfound.
 */
#include "TalvexFramework/flows/update/hub/register_update_dependencies.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/registry/registrations_over.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/flows/update/items/update_email_use_cases.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/flows/update/items/update_password_device_use_cases.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

void registerUpdateDependencies() {
  auto& container = DIContainer::shared();
  // `add<Interface, Impl>` registers `Impl` under the given key as `Interface`, built over the
  // entry named in the constructor.
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<UpdateRerpository, UpdateRerpositoryImpl>("UpdateRerpository");
  // A single `RegistrationsOver` serves every use case of the group, because each one is built
  // over the same repository key.
  const RegistrationsOver<UpdateRerpository> useCases(container, "UpdateRerpository");
  // The hub's three use cases come first, followed by the gates' verification calls.
  useCases.add<GetUpdateConfigurationsUseCase>("GetUpdateConfigurationsUseCase");
  useCases.add<GetUpdateAuthenticationTypeUseCase>("GetUpdateAuthenticationTypeUseCase");
  useCases.add<InitializeUpdateRequestUseCase>("InitializeUpdateRequestUseCase");
  useCases.add<ValidateUpdateAuthenticationSecurityQuestionUseCase>(
      "ValidateUpdateAuthenticationSecurityQuestionUseCase");
  useCases.add<GetUpdateAuthenticationSecurityQuestionUseCase>("GetUpdateAuthenticationSecurityQuestionUseCase");
  useCases.add<UpdateAuthenticateUsingSameUDIDUseCase>("UpdateAuthenticateUsingSameUDIDUseCase");
  useCases.add<UpdateAuthenticateFaceUseCase>("UpdateAuthenticateFaceUseCase");
  useCases.add<SendUpdateAuthenticationEmailOtpUseCase>("SendUpdateAuthenticationEmailOtpUseCase");
  useCases.add<VerifyUpdateAuthenticationEmailOtpUseCase>("VerifyUpdateAuthenticationEmailOtpUseCase");
  useCases.add<PasswordUpdateAuthenticationUseCase>("PasswordUpdateAuthenticationUseCase");
  useCases.add<VerifyUpdateAuthenticationPhoneOtpUseCase>("VerifyUpdateAuthenticationPhoneOtpUseCase");
  useCases.add<SendUpdateAuthenticationPhoneOtpUseCase>("SendUpdateAuthenticationPhoneOtpUseCase");
  // The security-question, location, passport and national-ID items.
  useCases.add<SendUpdateLocationInfoUseCase>("SendUpdateLocationInfoUseCase");
  useCases.add<UpdateNationalIdUploadBackImageUseCase>("UpdateNationalIdUploadBackImageUseCase");
  useCases.add<UpdateNationalIdApproveFrontUseCase>("UpdateNationalIdApproveFrontUseCase");
  useCases.add<UpdateNationalIdApproveBackUseCase>("UpdateNationalIdApproveBackUseCase");
  useCases.add<UpdateUploadFrontImageUseCase>("UpdateUploadFrontImageUseCase");
  // The translation check is registered over this same repository, alongside the item uploads.
  useCases.add<IsTranslationEnableldUseCase>("IsTranslationEnableldUseCase");
  useCases.add<ApproveUpdatePassportUseCase>("ApproveUpdatePassportUseCase");
  useCases.add<UploadUpdatePassportImageUseCase>("UploadUpdatePassportImageUseCase");
  useCases.add<SubmitUpdateSecuirtyQuestionsUseCase>("SubmitUpdateSecuirtyQuestionsUseCase");
  useCases.add<GetUpdateSecuirtyQuestionsUseCase>("GetUpdateSecuirtyQuestionsUseCase");
  // The password and device items.
  useCases.add<UpdateDeviceUDIDUseCase>("UpdateDeviceUDIDUseCase");
  // After this line every use case of the hub, gates and items is registered. The phone and e-mail
  // modules are added by the two functions below.
  useCases.add<SubmitUpdatePasswordUseCase>("SubmitUpdatePasswordUseCase");
}

// The phone module: its repository under "UpdateMobileVerificationRepository", its use cases over it.
void registerUpdateMobileVerificationDependencies() {
  auto& container = DIContainer::shared();
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<UpdateMobileVerificationRepository, UpdateMobileVerificationRepositoryImpl>(
          "UpdateMobileVerificationRepository");
  // These use cases resolve over "UpdateMobileVerificationRepository", never over
  // "UpdateRerpository".
  const RegistrationsOver<UpdateMobileVerificationRepository> useCases(container, "UpdateMobileVerificationRepository");
  useCases.add<UpdateAddPhoneNumberUseCase>("UpdateAddPhoneNumberUseCase");
  useCases.add<UpdateGetCountriesUseCase>("UpdateGetCountriesUseCase");
  useCases.add<UpdateSubmitMobileOtpUseCase>("UpdateSubmitMobileOtpUseCase");
  useCases.add<UpdateGetVerifiedPhonesUseCase>("UpdateGetVerifiedPhonesUseCase");
  useCases.add<UpdateSetDefaultPhoneUseCase>("UpdateSetDefaultPhoneUseCase");
  useCases.add<UpdateSendPhoneOtpUseCase>("UpdateSendPhoneOtpUseCase");
  useCases.add<UpdateDeletePhoneUseCase>("UpdateDeletePhoneUseCase");
  // The phone module ends here and adds nothing to the main repository's group.
  useCases.add<UpdatePhoneNumberUseCase>("UpdatePhoneNumberUseCase");
}

// The e-mail module: its repository under "UpdateEmailVerificationRepository", its use cases over it.
void registerUpdateEmailVerificationDependencies() {
  auto& container = DIContainer::shared();
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<UpdateEmailVerificationRepository, UpdateEmailVerificationRepositoryImpl>(
          "UpdateEmailVerificationRepository");
  // The e-mail use cases likewise resolve only over their own repository key.
  const RegistrationsOver<UpdateEmailVerificationRepository> useCases(container, "UpdateEmailVerificationRepository");
  useCases.add<UpdateSendEmailOtpUseCase>("UpdateSendEmailOtpUseCase");
  useCases.add<UpdateDeleteEmailUseCase>("UpdateDeleteEmailUseCase");
  useCases.add<UpdateSubmitEmailOtpUseCase>("UpdateSubmitEmailOtpUseCase");
  useCases.add<UpdateGetVerifiedEmailsUseCase>("UpdateGetVerifiedEmailsUseCase");
  useCases.add<UpdateEmailUseCase>("UpdateEmailUseCase");
  useCases.add<UpdateSetDefaultEmailUseCase>("UpdateSetDefaultEmailUseCase");
  // The order inside each group has no bearing on which key a use case is built over.
  useCases.add<UpdateAddEmailUseCase>("UpdateAddEmailUseCase");
}

}  // namespace talvex
