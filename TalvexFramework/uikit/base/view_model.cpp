/*
 * Builds the applicant-id request: it marks loading, takes the request manager from the registry,
 * and hands that manager's API manager the request together with the session token.
 */
#include "TalvexFramework/uikit/base/view_model.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/uikit/base/applicant_request.h"

namespace talvex {

platform::reactive::AnyPublisher<StringValueResponseModel> ViewModel::getApplicantId() {
  if (auto loading = isLoading()) loading->send(true);
  auto requestManager = DIContainer::shared().resolve<RequestManagerProtocol>("RequestManagerProtocol");
  // The token is read once, when getApplicantId() is called, not when the publisher is subscribed,
  // so a token refreshed in between is not the one sent.
  const std::string token = requestManager->accessTokenManager()->getAccessToken();
  return request<StringValueResponseModel>(*requestManager->apiManager(), ApplicantRequest::getApplicantId(), token);
}

}  // namespace talvex
