/*
 * Implements the terms repository over the request manager and registers it with its three use
 * cases in the container. Each method builds a TermsAndConditionsRequest and hands it to the
 * manager. JSON replies go through request<T>; the template goes through downloadFile() with a
 * name built from the id. The repository is registered before the use cases, which resolve it back
 * from the container by key.
 */
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/internal/terms_and_conditions_json.h"

namespace talvex {

using platform::reactive::AnyPublisher;

AnyPublisher<GetOrganizationTermsFileIdResponseModel> TermsAndConditionsRepositoryImpl::getOrganizationTermsFileId() {
  return request<GetOrganizationTermsFileIdResponseModel>(*requestManager_,
                                                          TermsAndConditionsRequest::getOrganizationTermsFileId());
}

AnyPublisher<std::filesystem::path> TermsAndConditionsRepositoryImpl::getTermsAndConditionsFile(std::int64_t id) {
  // The file name comes from termsFileName(id): id 12 gives "TermsConditionFile12", to which the
  // header says the download adds ".pdf".
  return requestManager_->downloadFile(TermsAndConditionsRequest::getTermsFile(id), termsFileName(id));
}

AnyPublisher<EmptyResponseModel> TermsAndConditionsRepositoryImpl::agreeTermsAndConditions(
    const AgreeTermsAndConditionsUseCaseParams& params) {
  return request<EmptyResponseModel>(*requestManager_, TermsAndConditionsRequest::agreeTermsAndConditions(
                                                           params.isAccept, params.currentTermsAndConditionId));
}

void registerTermsAndConditionsDependencies(DIContainerProtocol& container) {
  constexpr const char* kRepositoryKey = "TermsAndConditionsRepository";
  // The request manager is resolved now, so "RequestManagerProtocol" must already be registered
  // when this runs.
  container.registerService<TermsAndConditionsRepository>(
      std::make_shared<TermsAndConditionsRepositoryImpl>(
          container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      kRepositoryKey);
  // Captures container by reference, so it is only called during this function. Each use case gets
  // whatever the container returns for the key.
  auto repository = [&] { return container.resolve<TermsAndConditionsRepository>(kRepositoryKey); };
  container.registerService<GetTermsAndConditionsFileUseCase>(
      std::make_shared<GetTermsAndConditionsFileUseCase>(repository()), "GetTermsAndConditionsFileUseCase");
  container.registerService<AgreeTermsAndConditionsUseCase>(
      std::make_shared<AgreeTermsAndConditionsUseCase>(repository()), "AgreeTermsAndConditionsUseCase");
  container.registerService<GetOrganizationTermsFileIdUseCase>(
      std::make_shared<GetOrganizationTermsFileIdUseCase>(repository()), "GetOrganizationTermsFileIdUseCase");
}

}  // namespace talvex
