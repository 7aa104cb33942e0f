// The records of the face-liveness step: the selfie upload's reply and the use cases' parameters.
// Plain values; their JSON mapping is internal/face_recognition_request_models_json.h.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REQUEST_MODELS_H_

#include <cstdint>
#include <optional>
#include <string>

namespace talvex {

// The match result of a selfie upload. Every field is optional; only `photoMatched` is read.
struct UploadFaceImageData {
  // JSON key "customer_Id".
  std::optional<std::string> customerID;
  std::optional<bool> photoMatched;
  // Whole numbers: a fractional value fails the whole reply.
  std::optional<std::int64_t> photoMatchPercentage;
  std::optional<std::int64_t> detectedAge;
  std::optional<std::string> detectedGender;

  bool operator==(const UploadFaceImageData&) const = default;
};

// The reply of the selfie upload: {"isSuccess", "message", "data"}, each optional.
struct UploadFaceImageResponseModel {
  std::optional<bool> isSuccess;
  std::optional<std::string> message;
  std::optional<UploadFaceImageData> data;

  // True exactly when the reply has data whose photoMatched is true.
  bool photoMatched() const { return data && data->photoMatched == true; }

  bool operator==(const UploadFaceImageResponseModel&) const = default;
};

struct SubmitFaceImageUseCaseParams {
  // The customer id that a document step left in CustomerSharedData, if any.
  std::optional<std::string> customerId;
  // The natural-face capture file, as the text of its file URL.
  std::string image;
  // The liveness video as the capture framework gives it.
  std::string livenessVideoPath;
  std::optional<double> smileLivenessScore;
  // Carried, never sent: the upload sends the smile score under both score keys.
  std::optional<double> natureLivenessScore;
};

struct ApproveFaceImageUseCaseParams {};

struct SubmitLivenessVideoUseCaseParams {
  std::string image;
  std::string livenessVideoPath;
  double livnessScore = 0;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_REQUEST_MODELS_H_
