/*
 * Implements the repository's two calls by handing an ElectronicSignatureRequest to the request
 * manager and decoding the reply into the requested type. It also registers the repository and
 * both use cases under fixed string keys. Each use case resolves the repository that was just
 * registered.
 */
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

using platform::reactive::AnyPublisher;

AnyPublisher<EmptyResponseModel> ElectronicSignatureRepositoryImpl::insertElectronicSignature(
    const InsertElectronicSignatureUseCaseParams& params) {
  // The body comes from ElectronicSignatureRequest::parameters(), and an empty reply decodes as
  // EmptyResponseModel.
  return request<EmptyResponseModel>(*requestManager_, ElectronicSignatureRequest::insertElectronicSignature(params));
}

AnyPublisher<bool> ElectronicSignatureRepositoryImpl::checkCurrentRequestNationalId() {
  // The answer is a bare Boolean; anything else (an object, a number) does not decode.
  return request<bool>(*requestManager_, ElectronicSignatureRequest::checkCurrentRequestNationalId());
}

void ElectronicSignatureDI::registerDependencies(DIContainerProtocol& container) {
  // The one key is used both to register the repository and to resolve it below, so both use cases
  // share that instance.
  constexpr const char* kRepositoryKey = "ElectronicSignatureRepository";
  // RequestManagerProtocol must already be registered under this key, because it is resolved here
  // while the repository is built.
  container.registerService<ElectronicSignatureRepository>(
      std::make_shared<ElectronicSignatureRepositoryImpl>(
          container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      kRepositoryKey);
  // The repository must be registered above before this line, since each use case resolves it at
  // construction.
  container.registerService<InsertElectronicSignatureUseCase>(
      std::make_shared<InsertElectronicSignatureUseCase>(
          container.resolve<ElectronicSignatureRepository>(kRepositoryKey)),
      "InsertElectronicSignatureUseCase");
  container.registerService<CheckCurrentRequestNationalIdUseCase>(
      std::make_shared<CheckCurrentRequestNationalIdUseCase>(
          container.resolve<ElectronicSignatureRepository>(kRepositoryKey)),
      "CheckCurrentRequestNationalIdUseCase");
}

}  // namespace talvex
