/*
 * Implements the password repository by passing one PasswordRequest to the shared request helper
 * over the injected request manager, decoding an empty response model.
 */
#include "TalvexFramework/steps/contact_credentials/password/password_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/password/password_request.h"

namespace talvex {

platform::reactive::AnyPublisher<EmptyResponseModel> PasswordRepositoryImpl::submitPassword(
    const std::string& password) {
  return request<EmptyResponseModel>(*requestManager_, PasswordRequest::submitPassword(password));
}

}  // namespace talvex
