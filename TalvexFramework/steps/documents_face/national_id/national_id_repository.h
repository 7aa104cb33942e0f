// The national-ID repository (registry key "NationalIdRepository"): one operation per call of
// NationalIdRequest. The approvals decode a bare JSON Boolean; an empty reply (the pipeline's
// {"success":"true"}) fails with a decoding error.
//
// Thread contract: every operation may be called on any thread and reads the session token when
// it is called; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REPOSITORY_H_

#include <memory>

#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_request_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class NationalIdRepository {
 public:
  template <typename T>
  using Reply = platform::reactive::AnyPublisher<T>;

  virtual ~NationalIdRepository() = default;
  virtual Reply<UploadNationalIdImageResponseModel> uploadFrontImage(
      const UploadDocumentRequestModel& requestModel) = 0;
  virtual Reply<bool> approveFrontImage(const ApproveFrontNationalIdRequestModel& requestModel) = 0;
  virtual Reply<UploadNationalIdImageResponseModel> uploadBackImage(const UploadDocumentRequestModel& requestModel) = 0;
  virtual Reply<SelectPersonalConfirmationResponseModel> selectPersonalConfirmation(
      const SelectNationalIdRequestModel& requestModel) = 0;
  virtual Reply<bool> approveBackImage() = 0;
};

class NationalIdRepositoryImpl final : public NationalIdRepository {
 public:
  explicit NationalIdRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  Reply<UploadNationalIdImageResponseModel> uploadFrontImage(const UploadDocumentRequestModel& requestModel) override;
  Reply<bool> approveFrontImage(const ApproveFrontNationalIdRequestModel& requestModel) override;
  Reply<UploadNationalIdImageResponseModel> uploadBackImage(const UploadDocumentRequestModel& requestModel) override;
  Reply<SelectPersonalConfirmationResponseModel> selectPersonalConfirmation(
      const SelectNationalIdRequestModel& requestModel) override;
  Reply<bool> approveBackImage() override;

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REPOSITORY_H_
