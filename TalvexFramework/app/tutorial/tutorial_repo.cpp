#include "TalvexFramework/app/tutorial/tutorial_repo.h"

#include "TalvexFramework/networking/startup/internal/splash_response_models_json.h"
#include "TalvexFramework/networking/token/internal/request_manager_json.h"
#include "TalvexFramework/app/tutorial/tutorial_request.h"

namespace talvex {

platform::reactive::AnyPublisher<InitializeRequestResponseModel> TutorialRepoImpl::initializeRequest(
    const InitializeRequestRequestModel& requestModel) {
  return request<InitializeRequestResponseModel>(*requestManager_, TutorialRequest::initializeRequest(requestModel));
}

}  // namespace talvex
