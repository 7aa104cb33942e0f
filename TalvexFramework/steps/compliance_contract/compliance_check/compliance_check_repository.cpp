/*
 * Wires the compliance checks into the DI container. Each check gets a repository that sends its
 * ComplianceCheckRequest through the request manager and decodes a ComplianceCheckResponseModel.
 * Each also gets a use case built on that repository. The three register functions differ only in
 * the request and the two keys.
 */
#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/compliance_contract/compliance_check/internal/compliance_check_json.h"

namespace talvex {

platform::reactive::AnyPublisher<ComplianceCheckResponseModel> ComplianceCheckRepositoryImpl::checkStatus() {
  return request<ComplianceCheckResponseModel>(*requestManager_, check_);
}

namespace {

void registerCheck(DIContainerProtocol& container, ComplianceCheckRequest check, const char* repositoryKey,
                   const char* useCaseKey) {
  // The repository must be registered first, because the use case below resolves it by the same
  // key. Swapping the two calls would look up the key before it exists.
  container.registerService<ComplianceCheckRepository>(
      std::make_shared<ComplianceCheckRepositoryImpl>(
          container.resolve<RequestManagerProtocol>("RequestManagerProtocol"), std::move(check)),
      repositoryKey);
  container.registerService<ComplianceCheckUseCase>(
      std::make_shared<ComplianceCheckUseCase>(container.resolve<ComplianceCheckRepository>(repositoryKey)),
      useCaseKey);
}

}  // namespace

void registerAMLCheckDependencies(DIContainerProtocol& container) {
  registerCheck(container, ComplianceCheckRequest::checkAml(), "AMLCheckRepository", "AMLCheckUseCase");
}

void registerNTRACheckDependencies(DIContainerProtocol& container) {
  registerCheck(container, ComplianceCheckRequest::checkNTRA(), "NTRACheckRepository", "NTRACheckUseCase");
}

void registerCsoCheckDependencies(DIContainerProtocol& container) {
  registerCheck(container, ComplianceCheckRequest::checkCso(), "CsoCheckRepository", "CsoCheckUseCase");
}

}  // namespace talvex
