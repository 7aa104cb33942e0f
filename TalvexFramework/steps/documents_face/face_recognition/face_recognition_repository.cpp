/*
 * Implements the face-liveness repository: each operation builds a FaceRecognitionRequests value
 * and passes it, with the shared request manager, to the generic request helper, which returns a
 * publisher of the decoded reply.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_request.h"
#include "TalvexFramework/steps/documents_face/face_recognition/internal/face_recognition_request_models_json.h"

namespace talvex {

platform::reactive::AnyPublisher<UploadFaceImageResponseModel> FaceRecognitionRepositoryImpl::uploadFaceImage(
    const UploadDocumentRequestModel& requestModel) {
  // The template argument picks the decoder, so this reply is read by the selfie-reply from_json
  // overloads. The request manager is dereferenced, so the constructor must have been given a
  // non-null one.
  return request<UploadFaceImageResponseModel>(*requestManager_,
                                               FaceRecognitionRequests::uploadFaceImage(requestModel));
}

platform::reactive::AnyPublisher<EmptyResponseModel> FaceRecognitionRepositoryImpl::approveFaceImage() {
  // Approval carries no body, and its reply is read as EmptyResponseModel.
  return request<EmptyResponseModel>(*requestManager_, FaceRecognitionRequests::approveFaceImage());
}

platform::reactive::AnyPublisher<EmptyResponseModel> FaceRecognitionRepositoryImpl::uploadLivenessVideo(
    const UploadDocumentRequestModel& requestModel) {
  // This case reports isMultipart, so it goes out as a form, not JSON.
  return request<EmptyResponseModel>(*requestManager_, FaceRecognitionRequests::uploadLivenessVideo(requestModel));
}

}  // namespace talvex
