/*
 * Implements the start-up repository by turning each typed request record into a SplashRequest and
 * handing it to the shared request manager. The five session-token methods go through the
 * manager's generateToken. The configuration, level-of-trust and sign-contract initialize methods
 * go through the generic request<T> helper, which is given the reply type to decode into. No
 * method keeps state of its own: each call builds a fresh request and returns the manager's
 * publisher unchanged, so the order of token and token-bearing calls is left to the caller.
 */
#include "TalvexFramework/app/startup/initialization_repo.h"

#include "TalvexFramework/core/steps/internal/step_model_json.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_step_model_json.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

using Repo = InitializationRepoImpl;

// The token methods differ only in which SplashRequest factory builds the request; all five reply
// with TokenResponseModel.
Repo::Reply<TokenResponseModel> Repo::generateOnboardingToken(const GenerateTokenRequestModel& requestModel) {
  return requestManager_->generateToken(SplashRequest::generateOnboardingToken(requestModel));
}

Repo::Reply<TokenResponseModel> Repo::generateAuthenticationSessionToken(
    const GenerateAuthenticationSessionTokenRequestModel& requestModel) {
  return requestManager_->generateToken(SplashRequest::generateAuthenticationSessionToken(requestModel));
}

Repo::Reply<TokenResponseModel> Repo::generateUpdateSessionToken(const GenerateUpdateTokenRequestModel& requestModel) {
  return requestManager_->generateToken(SplashRequest::generateUpdateSessionToken(requestModel));
}

Repo::Reply<TokenResponseModel> Repo::generateForgetSessionToken(const GenerateForgetTokenRequestModel& requestModel) {
  return requestManager_->generateToken(SplashRequest::generateForgetSessionToken(requestModel));
}

Repo::Reply<TokenResponseModel> Repo::generateSignContractSessionToken(
    const GenerateSignContractTokenRequestModel& requestModel) {
  return requestManager_->generateToken(SplashRequest::generateSignContarctSessionToken(requestModel));
}

// request<T> takes the manager by reference, so requestManager_ must be non-null whenever one of
// these non-token methods runs.
Repo::Reply<std::vector<StepModel>> Repo::getConfigurations(const GetConfigurationsRequestModel& requestModel) {
  return request<std::vector<StepModel>>(*requestManager_, SplashRequest::getConfigurations(requestModel));
}

Repo::Reply<std::vector<AuthenticationStepModel>> Repo::getAuthenticationConfigurations(
    const GetAuthenticationConfigurationsRequestModel& requestModel) {
  return request<std::vector<AuthenticationStepModel>>(*requestManager_,
                                                       SplashRequest::getAuthenticationConfigurations(requestModel));
}

Repo::Reply<EmptyResponseModel> Repo::intializeSignContarctSession(
    const InitializeSignContarctSessionRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, SplashRequest::intializeSignContarctSession(requestModel));
}

}  // namespace talvex
