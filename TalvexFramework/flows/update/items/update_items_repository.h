// The calls of the update flow's security-question and location items, as their use cases see
// them: the update flow's repository answers them with its own requests.
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REPOSITORY_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REPOSITORY_H_

#include <vector>

#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/send_location_info_request_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class UpdateItemsRepository {
 public:
  virtual ~UpdateItemsRepository() = default;
  virtual platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> getSecurityQuestions() = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> submitSecurityQuestions(
      const std::vector<AnswerdQuestionModel>& questions) = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> updatLocationInfo(
      const SendLocationInfoRequestModel& model) = 0;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REPOSITORY_H_
