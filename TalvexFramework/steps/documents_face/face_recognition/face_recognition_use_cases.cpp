#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"

namespace talvex {

platform::reactive::AnyPublisher<UploadFaceImageResponseModel> SubmitFaceImageUseCase::execute(
    const SubmitFaceImageUseCaseParams& params) {
  UploadDocumentRequestModel requestModel;
  requestModel.customerId = params.customerId;
  requestModel.image = imageText(params.image);
  requestModel.video = params.livenessVideoPath;
  requestModel.smileLivenessScore = params.smileLivenessScore;
  // The gateway takes the capture's one liveness score for both.
  requestModel.natureLivenessScore = params.smileLivenessScore;
  return repository_->uploadFaceImage(requestModel);
}

platform::reactive::AnyPublisher<EmptyResponseModel> ApproveFaceImageUseCase::execute(
    const ApproveFaceImageUseCaseParams&) {
  return repository_->approveFaceImage();
}

platform::reactive::AnyPublisher<EmptyResponseModel> SubmitLivenessVideoUseCase::execute(
    const SubmitLivenessVideoUseCaseParams& params) {
  UploadDocumentRequestModel requestModel;
  requestModel.image = imageText(params.image);
  requestModel.video = params.livenessVideoPath;
  requestModel.smileLivenessScore = params.livnessScore;
  return repository_->uploadLivenessVideo(requestModel);
}

}  // namespace talvex
