/*
 * Registers the update-items repositories and use cases in a DI container. It resolves the request
 * manager once and builds every repository on it. Each use case is then built over the repository
 * found under a given key. A repository must be registered before the use cases that resolve it,
 * so the order inside each block matters. The phone and e-mail repositories share one interface
 * type and differ only by kind and key, so use cases find their repository by key, not by type.
 */
#include "TalvexFramework/flows/update/items/register_update_items_dependencies.h"

#include "TalvexFramework/flows/update/items/update_contact_use_cases.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

namespace {

// Builds UseCaseT over the repository registered under `repositoryKey` and registers it under `key`.
template <typename UseCaseT, typename Repository>
void registerUseCase(DIContainerProtocol& container, const char* repositoryKey, const char* key) {
  // The repository is resolved here, once, when the use case is registered, so the use case is
  // built over whatever is registered under repositoryKey at that moment. That is why each
  // repository registration comes before its use cases.
  container.registerService<UseCaseT>(std::make_shared<UseCaseT>(container.resolve<Repository>(repositoryKey)), key);
}

}  // namespace

void registerUpdateItemsDependencies(DIContainerProtocol& container) {
  // Resolved from the container, so "RequestManagerProtocol" must already be registered when this
  // runs. The one instance is shared by all three repositories built below.
  auto requestManager = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  // Registered under the abstract UpdateItemsRepository type, because registerUseCase resolves the
  // repository by the type given as its second template argument.
  container.registerService<UpdateItemsRepository>(std::make_shared<UpdateItemsRepositoryImpl>(requestManager),
                                                   "UpdateItemsRepository");
  registerUseCase<SubmitUpdatePasswordUseCase, UpdateItemsRepository>(container, "UpdateItemsRepository",
                                                                      "SubmitUpdatePasswordUseCase");
  registerUseCase<UpdateDeviceUDIDUseCase, UpdateItemsRepository>(container, "UpdateItemsRepository",
                                                                  "UpdateDeviceUDIDUseCase");

  // The key of the phone repository, which the six phone use cases below resolve.
  constexpr const char* kPhones = "UpdateMobileVerificationRepository";
  // Both contact repositories are UpdateContactRepository objects built from the same
  // implementation. Only the kind argument and the key tell them apart, so a use case given the
  // wrong key would silently run against the other kind.
  container.registerService<UpdateContactRepository>(
      std::make_shared<UpdateContactRepositoryImpl>(UpdateContactKind::phone, requestManager), kPhones);
  registerUseCase<UpdateGetVerifiedPhonesUseCase, UpdateContactRepository>(container, kPhones,
                                                                         "UpdateGetVerifiedPhonesUseCase");
  registerUseCase<UpdateSetDefaultPhoneUseCase, UpdateContactRepository>(container, kPhones,
                                                                       "UpdateSetDefaultPhoneUseCase");
  registerUseCase<UpdateDeletePhoneUseCase, UpdateContactRepository>(container, kPhones, "UpdateDeletePhoneUseCase");
  registerUseCase<UpdateAddPhoneNumberUseCase, UpdateContactRepository>(container, kPhones,
                                                                      "UpdateAddPhoneNumberUseCase");
  registerUseCase<UpdateSendPhoneOtpUseCase, UpdateContactRepository>(container, kPhones, "UpdateSendPhoneOtpUseCase");
  registerUseCase<UpdateSubmitMobileOtpUseCase, UpdateContactRepository>(container, kPhones,
                                                                       "UpdateSubmitMobileOtpUseCase");

  // The key of the e-mail repository, used by the six e-mail use cases that follow.
  constexpr const char* kEmails = "UpdateEmailVerificationRepository";
  container.registerService<UpdateContactRepository>(
      std::make_shared<UpdateContactRepositoryImpl>(UpdateContactKind::email, requestManager), kEmails);
  registerUseCase<UpdateGetVerifiedEmailsUseCase, UpdateContactRepository>(container, kEmails,
                                                                         "UpdateGetVerifiedEmailsUseCase");
  registerUseCase<UpdateSetDefaultEmailUseCase, UpdateContactRepository>(container, kEmails,
                                                                       "UpdateSetDefaultEmailUseCase");
  registerUseCase<UpdateDeleteEmailUseCase, UpdateContactRepository>(container, kEmails, "UpdateDeleteEmailUseCase");
  registerUseCase<UpdateAddEmailUseCase, UpdateContactRepository>(container, kEmails, "UpdateAddEmailUseCase");
  registerUseCase<UpdateSendEmailOtpUseCase, UpdateContactRepository>(container, kEmails, "UpdateSendEmailOtpUseCase");
  registerUseCase<UpdateSubmitEmailOtpUseCase, UpdateContactRepository>(container, kEmails,
                                                                      "UpdateSubmitEmailOtpUseCase");
}

}  // namespace talvex
