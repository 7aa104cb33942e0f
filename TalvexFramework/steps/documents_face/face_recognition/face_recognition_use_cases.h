// The face-liveness step's use cases, each over the one FaceRecognitionRepository of the registry
// and registered under its class name:
//
//   submitFaceImageUseCase->execute({.customerId = id, .image = faceFile, .livenessVideoPath = video,
//                                    .smileLivenessScore = 0.87, .natureLivenessScore = 0.0});
//   approveFaceImageUseCase->execute({});
//
// Thread contract: execute() runs on the caller's thread, where an upload reads and encodes its
// capture file; the reply arrives on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_USE_CASES_H_

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_repository.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_request_models.h"

namespace talvex {

// The selfie upload: the capture file as Base64 JPEG (the empty text when it cannot be read),
// the customer id, and the smile score sent as both scores.
class SubmitFaceImageUseCase final
    : public RepositoryUseCase<FaceRecognitionRepository, SubmitFaceImageUseCaseParams, UploadFaceImageResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UploadFaceImageResponseModel> execute(
      const SubmitFaceImageUseCaseParams& params) override;
  const std::shared_ptr<FaceRecognitionRepository>& faceRecognitionRepository() const { return repository_; }
};

// The face approval, without a body.
class ApproveFaceImageUseCase final
    : public RepositoryUseCase<FaceRecognitionRepository, ApproveFaceImageUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const ApproveFaceImageUseCaseParams& params) override;
  const std::shared_ptr<FaceRecognitionRepository>& faceRecognitionRepository() const { return repository_; }
};

// The liveness-video upload: the video as the form's file part and the score as text. No screen
// sends it.
class SubmitLivenessVideoUseCase final
    : public RepositoryUseCase<FaceRecognitionRepository, SubmitLivenessVideoUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SubmitLivenessVideoUseCaseParams& params) override;
  const std::shared_ptr<FaceRecognitionRepository>& faceRecognitionRepository() const { return repository_; }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_USE_CASES_H_
