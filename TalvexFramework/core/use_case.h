// The shape of every use case: one operation that turns a parameter record into one reply, or one
// failure, delivered as a publisher.
//
//   class GetConfigurationsUseCase final : public UseCase<GetConfigurationsUseCaseParams, std::vector<StepModel>> {...};
//   useCase->execute({}).sink(...);
//
// Thread contract: execute() may be called from any thread; the publisher delivers where its
// request pipeline delivers (the URL session's queue).
#ifndef TALVEXFRAMEWORK_CORE_USE_CASE_H_
#define TALVEXFRAMEWORK_CORE_USE_CASE_H_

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

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_USE_CASE_H_
