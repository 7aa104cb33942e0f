/*
 * Builds the tutorial's initialize request from the given record and sends it through the held
 * request manager, returning that call's publisher unchanged.
 */
#include "TalvexFramework/app/tutorial/tutorial_repo.h"

#include "TalvexFramework/app/tutorial/tutorial_request.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/startup/internal/splash_response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

platform::reactive::AnyPublisher<InitializeRequestResponseModel> TutorialRepoImpl::initializeRequest(
    const InitializeRequestRequestModel& requestModel) {
  // Dereferences requestManager_, so the constructor must have been given a non-null manager.
  return request<InitializeRequestResponseModel>(*requestManager_, TutorialRequest::initializeRequest(requestModel));
}

}  // namespace talvex
