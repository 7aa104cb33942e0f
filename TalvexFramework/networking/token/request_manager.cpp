/*
 * Sits between the callers and the API manager. Token calls decode a TokenResponseModel, then
 * store its token through the access-token store inside the publisher chain. Every other call
 * reads a token from that store while its publisher is being built and hands it to the API manager
 * with the request.
 */
#include "TalvexFramework/networking/token/request_manager.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/startup/internal/splash_response_models_json.h"

namespace talvex {

namespace {

using platform::reactive::AnyPublisher;

// The answer's token as an APIToken; a thrown UnExpectedError when the answer holds none.
APIToken tokenOf(const TokenResponseModel& answer) {
  // Absent and empty tokens are treated alike. The throw happens before any save call, so nothing
  // is stored for such an answer.
  if (!answer.token || answer.token->empty()) {
    throw platform::ErrorPtr(std::make_shared<const UnExpectedError>("unExpectedError"));
  }
  return APIToken{.accessToken = *answer.token};
}

}  // namespace

AnyPublisher<TokenResponseModel> RequestManager::generateToken(const RequestProtocol& request) {
  // The lambda captures the store's shared_ptr by copy, which keeps the store alive until the
  // answer arrives.
  return talvex::request<TokenResponseModel>(*apiManager_, request, "")
      .tryMap([store = accessTokenManager_](const TokenResponseModel& answer) {
        store->saveAccessToken(tokenOf(answer));
        return answer;
      });
}

AnyPublisher<TokenResponseModel> RequestManager::generateForgetToken(const RequestProtocol& request) {
  // The session token is read now, while the publisher is built, not later when the answer comes.
  return talvex::request<TokenResponseModel>(*apiManager_, request, accessTokenManager_->getAccessToken())
      .tryMap([store = accessTokenManager_](const TokenResponseModel& answer) {
        store->saveForgetAccessToken(tokenOf(answer));
        return answer;
      });
}

AnyPublisher<platform::foundation::Data> RequestManager::requestData(const RequestProtocol& request) {
  return apiManager_->requestData(request, accessTokenManager_->getAccessToken());
}

AnyPublisher<platform::foundation::Data> RequestManager::requestDataForForgetFlow(const RequestProtocol& request) {
  return apiManager_->requestData(request, accessTokenManager_->getForgetFlowToken());
}

AnyPublisher<std::filesystem::path> RequestManager::downloadFile(const RequestProtocol& request,
                                                                 const std::string& fileName) {
  return apiManager_->downloadFile(request, accessTokenManager_->getAccessToken(), fileName);
}

}  // namespace talvex
