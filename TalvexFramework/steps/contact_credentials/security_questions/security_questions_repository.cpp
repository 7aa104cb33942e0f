/*
 * Gives the security-question request its body, runs the repository's two calls through the
 * request manager, and fills the module's registry entries. Each repository call builds a
 * SecurityQuestionsRequest and passes it, with the expected reply type, to request(). Registration
 * resolves the request manager once and gives both use cases the repository entry.
 */
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/request/internal/encodable_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/internal/security_question_model_json.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_request.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_use_cases.h"

namespace talvex {

RequestParameters SecurityQuestionsRequest::parameters() const {
  // A fetch carries no answers and so has no body; monostate stands for no parameters.
  if (!answers_) return std::monostate{};
  return makeEncodable(*answers_);
}

platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> SecurityQuestionsRepositoryImpl::getQuestions() {
  return request<std::vector<SecurityQuestionModel>>(*requestManager_, SecurityQuestionsRequest::getQuestions());
}

platform::reactive::AnyPublisher<EmptyResponseModel> SecurityQuestionsRepositoryImpl::submitQuestions(
    const std::vector<AnswerdQuestionModel>& questions) {
  // The answers are copied into the request, which encodes them as a top-level array.
  return request<EmptyResponseModel>(*requestManager_, SecurityQuestionsRequest::submitQuestions(questions));
}

void registerSecurityQuestionsDependencies() {
  auto& container = DIContainer::shared();
  // The request manager is resolved here, so "RequestManagerProtocol" must already be registered
  // when this runs.
  container.registerService<SecurityQuestionsRepository>(
      std::make_shared<SecurityQuestionsRepositoryImpl>(
          container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      "SecurityQuestionsRepository");
  // Both use cases resolve the repository from the registry, rather than holding the new object
  // directly.
  auto repository = [&container] {
    return container.resolve<SecurityQuestionsRepository>("SecurityQuestionsRepository");
  };
  container.registerService<SubmitSecuirtyQuestionsUseCase>(
      std::make_shared<SubmitSecuirtyQuestionsUseCase>(repository()), "SubmitSecuirtyQuestionsUseCase");
  container.registerService<GetSecuirtyQuestionsUseCase>(std::make_shared<GetSecuirtyQuestionsUseCase>(repository()),
                                                         "GetSecuirtyQuestionsUseCase");
}

}  // namespace talvex
