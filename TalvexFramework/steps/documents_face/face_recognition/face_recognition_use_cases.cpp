/*
 * Maps each use case's parameters onto the upload request model and forwards it to the one
 * repository, returning the repository's publisher unchanged.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"

namespace talvex {

platform::reactive::AnyPublisher<UploadFaceImageResponseModel> SubmitFaceImageUseCase::execute(
    const SubmitFaceImageUseCaseParams& params) {
  // The video path is copied into the model, but the selfie request's body does not read it.
  return repository_->uploadFaceImage({.customerId = params.customerId,
                                       .image = imageText(params.image),
                                       .video = params.livenessVideoPath,
                                       .smileLivenessScore = params.smileLivenessScore,
                                       // The gateway takes the capture's one liveness score for both.
                                       .natureLivenessScore = params.smileLivenessScore});
}

platform::reactive::AnyPublisher<EmptyResponseModel> ApproveFaceImageUseCase::execute(
    const ApproveFaceImageUseCaseParams&) {
  return repository_->approveFaceImage();
}

platform::reactive::AnyPublisher<EmptyResponseModel> SubmitLivenessVideoUseCase::execute(
    const SubmitLivenessVideoUseCaseParams& params) {
  // livnessScore is a plain double defaulting to 0, so "score" is always sent; a zero score goes
  // out as "0.0". No customer id is set for this upload.
  return repository_->uploadLivenessVideo(
      {.image = imageText(params.image), .video = params.livenessVideoPath, .smileLivenessScore = params.livnessScore});
}

}  // namespace talvex
