// The security-question step's repository and use cases, and the module's registration:
//   registerSecurityQuestionsDependencies()  "SecurityQuestionsRepository",
//                                            "SubmitSecuirtyQuestionsUseCase", "GetSecuirtyQuestionsUseCase"
// (needs "RequestManagerProtocol"; main queue, inside the registry's fill).
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_USE_CASES_H_

#include <memory>
#include <vector>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

// The step's network port: one call fetches the question list, and the other sends every answer at
// once and expects an empty reply.
class SecurityQuestionsRepository {
 public:
  virtual ~SecurityQuestionsRepository() = default;
  virtual platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> getQuestions() = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> submitQuestions(
      const std::vector<AnswerdQuestionModel>& questions) = 0;
};

// Sends both calls through the request manager it is built with, and keeps no other state.
class SecurityQuestionsRepositoryImpl final : public SecurityQuestionsRepository {
 public:
  explicit SecurityQuestionsRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}
  platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> getQuestions() override;
  platform::reactive::AnyPublisher<EmptyResponseModel> submitQuestions(
      const std::vector<AnswerdQuestionModel>& questions) override;

 private:
  // Built from whatever the "RequestManagerProtocol" registry entry resolves to.
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

// Empty, since fetching the questions takes no arguments.
struct GetSecuirtyQuestionsUseCaseParams {};
struct SubmitSecuirtyQuestionsUseCaseParams {
  // The answers collected so far, all sent together in one request.
  std::vector<AnswerdQuestionModel> questions;
};

// Forwards to the repository; repository_ is set by RepositoryUseCase's inherited constructor.
class GetSecuirtyQuestionsUseCase final
    : public RepositoryUseCase<SecurityQuestionsRepository, GetSecuirtyQuestionsUseCaseParams,
                               std::vector<SecurityQuestionModel>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  // The params carry nothing, so each call fetches the whole list again.
  platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> execute(
      const GetSecuirtyQuestionsUseCaseParams&) override {
    return repository_->getQuestions();
  }
};

// Passes the answers unchanged to the repository's submit call.
class SubmitSecuirtyQuestionsUseCase final
    : public RepositoryUseCase<SecurityQuestionsRepository, SubmitSecuirtyQuestionsUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SubmitSecuirtyQuestionsUseCaseParams& params) override {
    return repository_->submitQuestions(params.questions);
  }
};

// Resolves "RequestManagerProtocol" when called, so call it only after that entry is registered.
void registerSecurityQuestionsDependencies();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_USE_CASES_H_
