// Asks the server where the onboarding request stands (its current and next step), through the
// configurations repository. The registry holds it under "GetCurrentStepUseCase"; the step engine
// runs it when its own step list is used up.
//
//   useCase->execute({}).sink(...);
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_ENGINE_GET_CURRENT_STEP_USE_CASE_H_
#define TALVEXFRAMEWORK_ENGINE_GET_CURRENT_STEP_USE_CASE_H_

#include <memory>

#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/core/use_case.h"

namespace talvex {

class ConfigurationsRepo;

struct GetCurrentStepUseCaseParams {};

class GetCurrentStepUseCase final : public UseCase<GetCurrentStepUseCaseParams, GetCurrentStepResponseModel> {
 public:
  explicit GetCurrentStepUseCase(std::shared_ptr<ConfigurationsRepo> configurationsRepo)
      : configurationsRepo_(std::move(configurationsRepo)) {}

  platform::reactive::AnyPublisher<GetCurrentStepResponseModel> execute(
      const GetCurrentStepUseCaseParams& params) override;

  const std::shared_ptr<ConfigurationsRepo>& configurationsRepo() const { return configurationsRepo_; }

 private:
  const std::shared_ptr<ConfigurationsRepo> configurationsRepo_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_ENGINE_GET_CURRENT_STEP_USE_CASE_H_
