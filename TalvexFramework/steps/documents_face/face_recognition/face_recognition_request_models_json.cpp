/*
 * Decodes the selfie-upload reply from JSON. The outer object goes through the shared upload-reply
 * reader, which fills the data member through the UploadFaceImageData overload here. Each data key
 * is read as optional.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/internal/face_recognition_request_models_json.h"

#include "TalvexFramework/steps/documents_face/capture/internal/upload_reply_json.h"
#include "platform/foundation/internal/json_helpers.h"
#include "platform/foundation/internal/json_optional.h"

namespace talvex {

namespace wire = platform::foundation::wire;

namespace {

void requireObject(const nlohmann::json& j, const char* what) {
  // A value that is not an object throws type_error 302, so decoding fails as a whole rather than
  // leaving the fields empty.
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, std::string(what) + ": expected an object", &j);
}

}  // namespace

void from_json(const nlohmann::json& j, UploadFaceImageData& data) {
  requireObject(j, "face match data");
  // The wire key "customer_Id" does not match the field's spelling, so it has to stay written out
  // here.
  data.customerID = wire::optional<std::string>(j, "customer_Id");
  data.photoMatched = wire::optional<bool>(j, "photoMatched");
  data.photoMatchPercentage = wire::optional<std::int64_t>(j, "photoMatchPercentage");
  data.detectedAge = wire::optional<std::int64_t>(j, "detectedAge");
  data.detectedGender = wire::optional<std::string>(j, "detectedGender");
}

void from_json(const nlohmann::json& j, UploadFaceImageResponseModel& model) {
  requireObject(j, "selfie upload reply");
  readUploadReply(j, model, "data", &UploadFaceImageResponseModel::data);
}

}  // namespace talvex
