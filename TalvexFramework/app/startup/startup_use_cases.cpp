/*
 * Gives each start-up use case its execute body, forwarding to the InitializationRepo held in
 * repository_. The token use cases copy the caller's parameters field by field into the
 * repository's request record, so a record field not listed here goes out with its default value.
 * The parameterless use cases ignore their empty parameter struct and send a default-constructed
 * request record. Each method returns the repository's publisher as is, so threading, decoding and
 * token handling are whatever the repository does.
 */
#include "TalvexFramework/app/startup/authentication_startup_use_cases.h"
#include "TalvexFramework/app/startup/onboarding_session_use_cases.h"
#include "TalvexFramework/app/startup/sign_contract_session_use_cases.h"
#include "TalvexFramework/app/startup/update_forget_session_use_cases.h"

namespace talvex {

using platform::reactive::AnyPublisher;

AnyPublisher<TokenResponseModel> GenerateTokenUseCase::execute(const GenerateTokenUseCaseParams& params) {
  return repository_->generateOnboardingToken({.tenantId = params.tenantId,
                                               .tenantSecret = params.tenantSecret,
                                               .deviceId = params.deviceId,
                                               .correlationId = params.correlationId,
                                               .requestId = params.requestId});
}

// The parameter struct carries nothing, so every call sends the same default
// GetConfigurationsRequestModel.
AnyPublisher<std::vector<StepModel>> GetConfigurationsUseCase::execute(const GetConfigurationsUseCaseParams&) {
  return repository_->getConfigurations({});
}

AnyPublisher<TokenResponseModel> GenerateAuthenticationSessionTokenUseCase::execute(
    const GenerateAuthenticationSessionTokenUseCaseParams& params) {
  return repository_->generateAuthenticationSessionToken({.tenantId = params.tenantId,
                                                          .tenantSecret = params.tenantSecret,
                                                          .applicantId = params.applicantId,
                                                          .levelOfTrustId = params.levelOfTrustId});
}

AnyPublisher<std::vector<AuthenticationStepModel>> GetAuthenticationConfigurationsUseCase::execute(
    const GetAuthenticationConfigurationsUseCaseParams&) {
  return repository_->getAuthenticationConfigurations({});
}

AnyPublisher<TokenResponseModel> GenerateUpdateSessionTokenUseCase::execute(
    const GenerateUpdateSessionTokenUseCaseParams& params) {
  // updateSteps is passed through as given; whatever list the caller holds, an empty one included,
  // is what the request carries.
  return repository_->generateUpdateSessionToken({.tenantId = params.tenantId,
                                                  .tenantSecret = params.tenantSecret,
                                                  .applicantId = params.applicantId,
                                                  .updateSteps = params.updateSteps});
}

AnyPublisher<TokenResponseModel> GenerateForgetSessionTokenUseCase::execute(
    const GenerateForgetSessionTokenUseCaseParams& params) {
  // Only the tenant's id and secret are sent; this token call carries no applicant or device
  // field.
  return repository_->generateForgetSessionToken({.tenantId = params.tenantId, .tenantSecret = params.tenantSecret});
}

AnyPublisher<TokenResponseModel> GenerateSignContractSessionTokenUseCase::execute(
    const GenerateSignContractSessionTokenUseCaseParams& params) {
  // Mode, approach and template id arrive here already as text; the splash screen converts them
  // before calling, so this method does no formatting.
  return repository_->generateSignContractSessionToken({.tenantId = params.tenantId,
                                                        .tenantSecret = params.tenantSecret,
                                                        .applicantId = params.applicantId,
                                                        .signContractMode = params.signContractMode,
                                                        .signContractApproach = params.signContractApproach,
                                                        .contractTemplateId = params.contractTemplateId,
                                                        .contractParams = params.contractParams});
}

AnyPublisher<EmptyResponseModel> IntializeSignContractSessionUseCase::execute(
    const IntializeSignContractSessionUseCaseParams&) {
  return repository_->intializeSignContarctSession({});
}

}  // namespace talvex
