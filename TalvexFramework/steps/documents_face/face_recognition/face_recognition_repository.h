// The face-liveness step's repository: the selfie upload, the liveness-video upload and the face
// approval, each sent with the session token read when the operation is called. The registry holds
// it under "FaceRecognitionRepository".
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REPOSITORY_H_

#include <memory>

#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_request_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;
struct UploadDocumentRequestModel;

class FaceRecognitionRepository {
 public:
  virtual ~FaceRecognitionRepository() = default;
  virtual platform::reactive::AnyPublisher<UploadFaceImageResponseModel> uploadFaceImage(
      const UploadDocumentRequestModel& requestModel) = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> approveFaceImage() = 0;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> uploadLivenessVideo(
      const UploadDocumentRequestModel& requestModel) = 0;
};

class FaceRecognitionRepositoryImpl final : public FaceRecognitionRepository {
 public:
  explicit FaceRecognitionRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<UploadFaceImageResponseModel> uploadFaceImage(
      const UploadDocumentRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<EmptyResponseModel> approveFaceImage() override;
  platform::reactive::AnyPublisher<EmptyResponseModel> uploadLivenessVideo(
      const UploadDocumentRequestModel& requestModel) override;

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REPOSITORY_H_
