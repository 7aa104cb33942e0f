// The use cases of the update flow's security-question and location items, each over the update
// repository. Registry keys: "GetUpdateSecuirtyQuestionsUseCase",
// "SubmitUpdateSecuirtyQuestionsUseCase", "SendUpdateLocationInfoUseCase".
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_USE_CASES_H_

#include <vector>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/flows/update/items/update_items_repository.h"
#include "TalvexFramework/steps/contact_credentials/device_location/location_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_use_cases.h"

namespace talvex {

// The items' screens are the onboarding steps' screens over these calls, so the parameter records
// are the steps' own.
using GetUpdateSecuirtyQuestionsUseCaseParams = GetSecuirtyQuestionsUseCaseParams;
using SubmitUpdateSecuirtyQuestionsUseCaseParams = SubmitSecuirtyQuestionsUseCaseParams;
using SendUpdateLocationInfoUseCaseParams = SubmitLocationUseCaseParams;

class GetUpdateSecuirtyQuestionsUseCase final
    : public RepositoryUseCase<UpdateItemsRepository, GetUpdateSecuirtyQuestionsUseCaseParams,
                               std::vector<SecurityQuestionModel>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> execute(
      const GetUpdateSecuirtyQuestionsUseCaseParams&) override {
    return repository_->getSecurityQuestions();
  }
};

class SubmitUpdateSecuirtyQuestionsUseCase final
    : public RepositoryUseCase<UpdateItemsRepository, SubmitUpdateSecuirtyQuestionsUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SubmitUpdateSecuirtyQuestionsUseCaseParams& params) override {
    return repository_->submitSecurityQuestions(params.questions);
  }
};

class SendUpdateLocationInfoUseCase final
    : public RepositoryUseCase<UpdateItemsRepository, SendUpdateLocationInfoUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SendUpdateLocationInfoUseCaseParams& params) override {
    return repository_->updatLocationInfo({.latitude = params.latitude, .longitude = params.longitude});
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_USE_CASES_H_
