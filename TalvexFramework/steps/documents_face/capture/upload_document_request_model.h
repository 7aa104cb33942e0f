// The record of every upload of a captured image, and its own body map (the update flow's
// uploads send it; the onboarding requests build their bodies from its fields).
//
//   UploadDocumentRequestModel{.customerId = "42", .image = imageText(location)}.parameters()
//     // {"image": "...", "customerId": "42"}
//
// A plain value.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

struct UploadDocumentRequestModel {
  std::optional<std::string> customerId{};
  // The Base64 text of the image's JPEG; empty when the capture file could not be read.
  std::string image{};
  // The liveness video's location (file-URL text).
  std::optional<std::string> video{};
  std::optional<double> smileLivenessScore{};
  // Never part of a body.
  std::optional<double> natureLivenessScore{};
  std::optional<TalvexUpdateTypes> updateStep{};

  // "image" always; "updateStep" (its raw value), "customerId", "record" (the video) and "score"
  // (the smile score) only when set.
  Parameters parameters() const;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_
