// The compliance checks' repository and use case. One implementation serves the three checks,
// each registered under its own keys with its own request:
//
//   "AMLCheckRepository"  / "AMLCheckUseCase"   over ComplianceCheckRequest::checkAml()
//   "NTRACheckRepository" / "NTRACheckUseCase"  over ComplianceCheckRequest::checkNTRA()
//   "CsoCheckRepository"  / "CsoCheckUseCase"   over ComplianceCheckRequest::checkCso()
//
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_REPOSITORY_H_

#include <memory>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_request.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class ComplianceCheckRepository {
 public:
  virtual ~ComplianceCheckRepository() = default;
  // Sends the check with the stored session token and decodes the reply.
  virtual platform::reactive::AnyPublisher<ComplianceCheckResponseModel> checkStatus() = 0;
};
using AMLCheckRepository = ComplianceCheckRepository;
using CsoCheckRepository = ComplianceCheckRepository;
using NTRACheckRepository = ComplianceCheckRepository;

class ComplianceCheckRepositoryImpl final : public ComplianceCheckRepository {
 public:
  ComplianceCheckRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager, ComplianceCheckRequest check)
      : requestManager_(std::move(requestManager)), check_(std::move(check)) {}

  platform::reactive::AnyPublisher<ComplianceCheckResponseModel> checkStatus() override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
  const ComplianceCheckRequest check_;
};

class ComplianceCheckUseCase final
    : public RepositoryUseCase<ComplianceCheckRepository, ComplianceCheckUseCaseParams, ComplianceCheckResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<ComplianceCheckResponseModel> execute(const ComplianceCheckUseCaseParams&) override {
    return repository_->checkStatus();
  }
};
using AMLCheckUseCase = ComplianceCheckUseCase;
using CsoCheckUseCase = ComplianceCheckUseCase;
using NTRACheckUseCase = ComplianceCheckUseCase;

// Each registers the check's repository over the registered "RequestManagerProtocol", then its use
// case over that repository (a missing or mistyped entry is a fatal trap).
void registerAMLCheckDependencies(DIContainerProtocol& container = DIContainer::shared());
void registerNTRACheckDependencies(DIContainerProtocol& container = DIContainer::shared());
void registerCsoCheckDependencies(DIContainerProtocol& container = DIContainer::shared());

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_REPOSITORY_H_
