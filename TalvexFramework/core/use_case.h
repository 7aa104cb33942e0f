// The shape of every use case: one operation that turns a parameter record into one reply, or one
// failure, delivered as a publisher.
//
//   class GetConfigurationsUseCase final : public UseCase<GetConfigurationsUseCaseParams, std::vector<StepModel>>
//   {...}; useCase->execute({}).sink(...);
//
// Thread contract: execute() may be called from any thread; the publisher delivers where its
// request pipeline delivers (the URL session's queue).
#ifndef TALVEXFRAMEWORK_CORE_USE_CASE_H_
#define TALVEXFRAMEWORK_CORE_USE_CASE_H_

#include <memory>

#include "platform/reactive/any_publisher.h"

namespace talvex {

template <typename Params, typename Result>
class UseCase {
 public:
  using ParamsType = Params;
  using ResultType = Result;

  virtual ~UseCase() = default;
  virtual platform::reactive::AnyPublisher<Result> execute(const Params& params) = 0;
};

// The shape of the feature use cases: one field, the feature's repository, and one operation that
// builds the call's record from the parameters and returns the repository's reply unchanged.
//
//   class GetConfigurationsUseCase final
//       : public RepositoryUseCase<InitializationRepo, GetConfigurationsUseCaseParams, std::vector<StepModel>> {
//    public:
//     using RepositoryUseCase::RepositoryUseCase;
//     platform::reactive::AnyPublisher<std::vector<StepModel>> execute(const GetConfigurationsUseCaseParams&) override;
//   };
template <typename Repository, typename Params, typename Result>
class RepositoryUseCase : public UseCase<Params, Result> {
 public:
  explicit RepositoryUseCase(std::shared_ptr<Repository> repository) : repository_(std::move(repository)) {}

  const std::shared_ptr<Repository>& repository() const { return repository_; }

 protected:
  const std::shared_ptr<Repository> repository_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_USE_CASE_H_
