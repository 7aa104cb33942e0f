/*
 * Builds the three face-liveness gateway calls as a single value holding a variant. The static
 * factories pick the case, and path() and parameters() dispatch on it with std::visit to give the
 * endpoint and the body.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_request.h"

#include <charconv>
#include <cmath>

#include "TalvexFramework/core/helpers/overloaded.h"

namespace talvex {

FaceRecognitionRequests FaceRecognitionRequests::uploadFaceImage(UploadDocumentRequestModel requstModel) {
  return FaceRecognitionRequests(UploadFaceImage{std::move(requstModel)});
}

FaceRecognitionRequests FaceRecognitionRequests::uploadLivenessVideo(UploadDocumentRequestModel requstModel) {
  return FaceRecognitionRequests(UploadLivenessVideo{std::move(requstModel)});
}

FaceRecognitionRequests FaceRecognitionRequests::approveFaceImage() {
  return FaceRecognitionRequests(ApproveFaceImage{});
}

std::string FaceRecognitionRequests::path() const {
  return std::visit(
      Overloaded{
          [](const UploadFaceImage&) { return std::string("/onboarding/BiometricTest/UploadSelfieImage"); },
          [](const UploadLivenessVideo&) { return std::string("/onboarding/BiometricTest/UploadLivenessVideo"); },
          [](const ApproveFaceImage&) { return std::string("/onboarding/BiometricTest/Approve"); },
      },
      case_);
}

RequestParameters FaceRecognitionRequests::parameters() const {
  return std::visit(Overloaded{
                        [](const UploadFaceImage& call) -> RequestParameters {
                          const UploadDocumentRequestModel& model = call.requstModel;
                          // "image" is always present, even when empty; each optional field is
                          // added only when the model holds a value.
                          Parameters body{{"image", model.image}};
                          if (model.customerId) body.emplace("customerId", *model.customerId);
                          if (model.smileLivenessScore) body.emplace("smileImageScore", *model.smileLivenessScore);
                          if (model.natureLivenessScore) body.emplace("naturalImageScore", *model.natureLivenessScore);
                          return body;
                        },
                        [](const UploadLivenessVideo& call) -> RequestParameters {
                          const UploadDocumentRequestModel& model = call.requstModel;
                          // A missing video is sent as the empty text under "record".
                          Parameters body{{"record", model.video.value_or(std::string())}};
                          // Only the smile score is sent here, as text. For example, 0.87 becomes
                          // "0.87".
                          if (model.smileLivenessScore) body.emplace("score", scoreText(*model.smileLivenessScore));
                          return body;
                        },
                        [](const ApproveFaceImage&) -> RequestParameters { return std::monostate{}; },
                    },
                    case_);
}

std::string scoreText(double score) {
  char buffer[64];
  // to_chars without a format writes the shortest text that reads back as the same double. On
  // failure the function returns the empty string, so the field is sent empty.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, score);
  if (error != std::errc()) return std::string();
  std::string text(buffer, end);
  // A whole number keeps one digit after the point, as the platform's text of a double does.
  if (std::isfinite(score) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace talvex
