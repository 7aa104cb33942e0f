/*
 * Implements the repository's one call: the current-step GET is handed to the stored request
 * manager through the shared request helper, whose publisher yields the decoded reply.
 */
#include "TalvexFramework/engine/configurations_repo.h"

#include "TalvexFramework/core/steps/internal/step_model_json.h"
#include "TalvexFramework/engine/configurations_request.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

platform::reactive::AnyPublisher<GetCurrentStepResponseModel> ConfigurationsRepoImpl::getCurrentStep() {
  return request<GetCurrentStepResponseModel>(*requestManager_, ConfigurationsRequest::getCurrentStep());
}

}  // namespace talvex
