#include "TalvexFramework/engine/configurations_repo.h"

#include "TalvexFramework/engine/configurations_request.h"
#include "TalvexFramework/core/steps/internal/step_model_json.h"
#include "TalvexFramework/networking/token/internal/request_manager_json.h"

namespace talvex {

platform::reactive::AnyPublisher<GetCurrentStepResponseModel> ConfigurationsRepoImpl::getCurrentStep() {
  return request<GetCurrentStepResponseModel>(*requestManager_, ConfigurationsRequest::getCurrentStep());
}

}  // namespace talvex
