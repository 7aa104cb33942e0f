/*
 * Runs the current-step call by forwarding it straight to the configurations repository.
 */
#include "TalvexFramework/engine/get_current_step_use_case.h"

#include "TalvexFramework/engine/configurations_repo.h"

namespace talvex {

platform::reactive::AnyPublisher<GetCurrentStepResponseModel> GetCurrentStepUseCase::execute(
    const GetCurrentStepUseCaseParams&) {
  // The empty params carry nothing; the repository's publisher is returned unchanged.
  return configurationsRepo_->getCurrentStep();
}

}  // namespace talvex
