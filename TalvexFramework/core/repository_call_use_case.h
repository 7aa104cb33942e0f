// The feature use cases whose operation is one repository call: `call` makes that call from the
// parameters, and its reply is returned unchanged. Each such use case is a class of this shape,
// named as the feature names it (and so can be declared ahead):
//
//   inline AnyPublisher<EmptyResponseModel> makeDefaultEmail(EmailRepository& repository,
//                                                            const SetDefaultEmailUseCaseParams& params) {
//     return repository.makeDefault(params.email);
//   }
//   class SetDefaultEmailUseCase final : public RepositoryCallUseCase<&makeDefaultEmail> {
//     using RepositoryCallUseCase::RepositoryCallUseCase;
//   };
//
// Thread contract: as the call's.
#ifndef TALVEXFRAMEWORK_CORE_REPOSITORY_CALL_USE_CASE_H_
#define TALVEXFRAMEWORK_CORE_REPOSITORY_CALL_USE_CASE_H_

#include "TalvexFramework/core/use_case.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

template <auto call>
class RepositoryCallUseCase;

template <typename Repository, typename Params, typename Result,
          platform::reactive::AnyPublisher<Result> (*call)(Repository&, const Params&)>
class RepositoryCallUseCase<call> : public RepositoryUseCase<Repository, Params, Result> {
 public:
  using RepositoryUseCase<Repository, Params, Result>::RepositoryUseCase;

  platform::reactive::AnyPublisher<Result> execute(const Params& params) override {
    return call(*this->repository_, params);
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_REPOSITORY_CALL_USE_CASE_H_
