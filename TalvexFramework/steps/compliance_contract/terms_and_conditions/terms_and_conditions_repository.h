// The terms step's repository and use cases, registered by registerTermsAndConditionsDependencies():
// "TermsAndConditionsRepository", then "GetTermsAndConditionsFileUseCase",
// "AgreeTermsAndConditionsUseCase" and "GetOrganizationTermsFileIdUseCase" over it.
//
// The file download stores the template as "TermsConditionFile<id>.pdf" in the documents folder
// (mode 0600, replacing an earlier copy) and publishes its location.
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_REPOSITORY_H_

#include <filesystem>
#include <memory>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_request.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

// The abstract source of the three terms calls, so the use cases depend on it rather than on the
// request manager.
class TermsAndConditionsRepository {
 public:
  virtual ~TermsAndConditionsRepository() = default;
  // Publishes the default template id, which the reply carries under "status".
  virtual platform::reactive::AnyPublisher<GetOrganizationTermsFileIdResponseModel> getOrganizationTermsFileId() = 0;
  // Publishes the local path of the downloaded template for id.
  virtual platform::reactive::AnyPublisher<std::filesystem::path> getTermsAndConditionsFile(std::int64_t id) = 0;
  // Publishes an empty response once the server has taken the applicant's answer for the given
  // template.
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> agreeTermsAndConditions(
      const AgreeTermsAndConditionsUseCaseParams& params) = 0;
};

// Sends each call through the request manager it is given and keeps no other state.
class TermsAndConditionsRepositoryImpl final : public TermsAndConditionsRepository {
 public:
  explicit TermsAndConditionsRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<GetOrganizationTermsFileIdResponseModel> getOrganizationTermsFileId() override;
  platform::reactive::AnyPublisher<std::filesystem::path> getTermsAndConditionsFile(std::int64_t id) override;
  platform::reactive::AnyPublisher<EmptyResponseModel> agreeTermsAndConditions(
      const AgreeTermsAndConditionsUseCaseParams& params) override;

 private:
  // Set once by the constructor and never reassigned.
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

// Ignores its empty params and asks the repository for the default template id.
class GetOrganizationTermsFileIdUseCase final
    : public RepositoryUseCase<TermsAndConditionsRepository, GetOrganizationTermsFileIdUseCaseParams,
                               GetOrganizationTermsFileIdResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<GetOrganizationTermsFileIdResponseModel> execute(
      const GetOrganizationTermsFileIdUseCaseParams&) override {
    return repository_->getOrganizationTermsFileId();
  }
};

// Forwards params.id unchanged, so params left at their default ask for template 0.
class GetTermsAndConditionsFileUseCase final
    : public RepositoryUseCase<TermsAndConditionsRepository, GetTermsAndConditionsFileUseCaseParams,
                               std::filesystem::path> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::filesystem::path> execute(
      const GetTermsAndConditionsFileUseCaseParams& params) override {
    return repository_->getTermsAndConditionsFile(params.id);
  }
};

// Passes the answer and the template id through whole, to become the body of the POST.
class AgreeTermsAndConditionsUseCase final
    : public RepositoryUseCase<TermsAndConditionsRepository, AgreeTermsAndConditionsUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const AgreeTermsAndConditionsUseCaseParams& params) override {
    return repository_->agreeTermsAndConditions(params);
  }
};

// Defaults to the shared container. It must run after the request manager is registered and before
// a screen resolves these use cases by key.
void registerTermsAndConditionsDependencies(DIContainerProtocol& container = DIContainer::shared());

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_REPOSITORY_H_
