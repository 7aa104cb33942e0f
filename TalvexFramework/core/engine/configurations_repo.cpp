/*
 * Asks the server for the current step: the repository passes the getCurrentStep request
 * description to its request manager and publishes the reply decoded as
 * GetCurrentStepResponseModel.
 */
#include "TalvexFramework/core/engine/configurations_repo.h"

#include "TalvexFramework/core/engine/configurations_request.h"
#include "TalvexFramework/core/steps/step_model_json.h"
#include "TalvexFramework/networking/token/request_manager_json.h"

namespace talvex {

platform::reactive::AnyPublisher<GetCurrentStepResponseModel> ConfigurationsRepoImpl::getCurrentStep() {
  return request<GetCurrentStepResponseModel>(*requestManager_, ConfigurationsRequest::getCurrentStep());
}

}  // namespace talvex
