// The gateway calls of the face-liveness step, all POST with the session token in "Authorization":
//
//   FaceRecognitionRequests::uploadFaceImage(model)      // "/onboarding/BiometricTest/UploadSelfieImage", JSON
//   FaceRecognitionRequests::uploadLivenessVideo(model)  // "/onboarding/BiometricTest/UploadLivenessVideo", multipart
//   FaceRecognitionRequests::approveFaceImage()          // "/onboarding/BiometricTest/Approve", no body
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"

namespace talvex {

class FaceRecognitionRequests final : public RequestProtocol {
 public:
  struct UploadFaceImage {
    UploadDocumentRequestModel requstModel;
  };
  struct UploadLivenessVideo {
    UploadDocumentRequestModel requstModel;
  };
  struct ApproveFaceImage {};

  // The cases, in declared order.
  using Case = std::variant<UploadFaceImage, UploadLivenessVideo, ApproveFaceImage>;

  // Body {"image", "customerId"?, "smileImageScore"?, "naturalImageScore"?}: the model's video
  // is not sent, and the two scores are the model's smile and natural scores.
  static FaceRecognitionRequests uploadFaceImage(UploadDocumentRequestModel requstModel);
  // Multipart form {"record": the video location (sent as the video file part), "score"?: the
  // smile score as decimal text}.
  static FaceRecognitionRequests uploadLivenessVideo(UploadDocumentRequestModel requstModel);
  static FaceRecognitionRequests approveFaceImage();

  const Case& value() const { return case_; }

  std::string path() const override;
  bool isPost() const override { return true; }
  RequestParameters parameters() const override;
  bool isMultipart() const override { return std::holds_alternative<UploadLivenessVideo>(case_); }

 private:
  explicit FaceRecognitionRequests(Case value) : case_(std::move(value)) {}

  Case case_;
};

// The decimal text of a score as the "score" field carries it: one as "1.0", one half as "0.5",
// 0.87 as "0.87" (the shortest text that reads back as the same number, with at least one
// digit after the point).
std::string scoreText(double score);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REQUEST_H_
