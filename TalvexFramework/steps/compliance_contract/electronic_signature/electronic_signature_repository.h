// The electronic-signature step's repository and use cases, registered by
// ElectronicSignatureDI::registerDependencies(): "ElectronicSignatureRepository" over the
// registered request manager, then "InsertElectronicSignatureUseCase" and
// "CheckCurrentRequestNationalIdUseCase" over it.
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_REPOSITORY_H_

#include <memory>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_request.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

// Only a shared_ptr to this type is held here; the calls through it are made in the .cpp.
class RequestManagerProtocol;

// Both use cases hold this interface, so another implementation can be put behind them.
class ElectronicSignatureRepository {
 public:
  virtual ~ElectronicSignatureRepository() = default;
  // Publishes one EmptyResponseModel once the server accepts the body built from params.
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> insertElectronicSignature(
      const InsertElectronicSignatureUseCaseParams& params) = 0;
  // True when the current onboarding request already holds a national-ID number.
  virtual platform::reactive::AnyPublisher<bool> checkCurrentRequestNationalId() = 0;
};

// Passes each call to the request manager it was built with.
class ElectronicSignatureRepositoryImpl final : public ElectronicSignatureRepository {
 public:
  // requestManager must not be null: each call dereferences it.
  explicit ElectronicSignatureRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<EmptyResponseModel> insertElectronicSignature(
      const InsertElectronicSignatureUseCaseParams& params) override;
  platform::reactive::AnyPublisher<bool> checkCurrentRequestNationalId() override;

 private:
  // Shared with the container that resolved it, and never replaced after construction.
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

// Passes its params unchanged to the repository's insert call.
class InsertElectronicSignatureUseCase final
    : public RepositoryUseCase<ElectronicSignatureRepository, InsertElectronicSignatureUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const InsertElectronicSignatureUseCaseParams& params) override {
    // repository_ comes from RepositoryUseCase; registerDependencies() passes in the registered
    // repository.
    return repository_->insertElectronicSignature(params);
  }
};

// Its params type is empty; execute() ignores it and asks the repository.
class CheckCurrentRequestNationalIdUseCase final
    : public RepositoryUseCase<ElectronicSignatureRepository, CheckCurrentRequestNationalIdUseCaseParams, bool> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<bool> execute(const CheckCurrentRequestNationalIdUseCaseParams&) override {
    // Publishes true or false as decoded from the bare JSON Boolean reply.
    return repository_->checkCurrentRequestNationalId();
  }
};

// Wires this step's services into a container under string keys that the screens resolve by name.
class ElectronicSignatureDI {
 public:
  // Must run before ElectronicSignatureSelectionViewController is constructed, because its
  // constructor resolves both use cases by these keys.
  static void registerDependencies(DIContainerProtocol& container = DIContainer::shared());
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_REPOSITORY_H_
