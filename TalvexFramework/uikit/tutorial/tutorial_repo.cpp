/*
 * Implements the repository's initialize call: it turns the request model into a TutorialRequest,
 * sends it through the held request manager and publishes the decoded response.
 */
#include "TalvexFramework/uikit/tutorial/tutorial_repo.h"

#include "TalvexFramework/core/startup/splash_response_models_json.h"
#include "TalvexFramework/networking/token/request_manager_json.h"
#include "TalvexFramework/uikit/tutorial/tutorial_request.h"

namespace talvex {

platform::reactive::AnyPublisher<InitializeRequestResponseModel> TutorialRepoImpl::initializeRequest(
    const InitializeRequestRequestModel& requestModel) {
  return request<InitializeRequestResponseModel>(*requestManager_, TutorialRequest::initializeRequest(requestModel));
}

}  // namespace talvex
