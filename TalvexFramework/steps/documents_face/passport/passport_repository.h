// The passport repository (registry key "PassportRepository"): one operation per passport call.
//
// Thread contract: every operation may be called on any thread and reads the session token when
// it is called; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REPOSITORY_H_

#include <memory>

#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"
#include "TalvexFramework/steps/documents_face/passport/passport_request_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

// Every call fails as the request pipeline makes it fail.
class PassportRepository {
 public:
  virtual ~PassportRepository() = default;
  virtual platform::reactive::AnyPublisher<UploadPassportImageResponseModel> uploadPassportImage(
      const UploadDocumentRequestModel& requestModel) = 0;
  // Any JSON object (the pipeline's {"success":"true"} of an empty reply too) counts as approved.
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> approvePassportImage(
      const ApprovePassportRequestModel& requestModel) = 0;
};

class PassportRepositoryImpl final : public PassportRepository {
 public:
  explicit PassportRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<UploadPassportImageResponseModel> uploadPassportImage(
      const UploadDocumentRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<EmptyResponseModel> approvePassportImage(
      const ApprovePassportRequestModel& requestModel) override;

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REPOSITORY_H_
