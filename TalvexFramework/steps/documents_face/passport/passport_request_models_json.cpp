/*
 * Maps an upload reply to and from JSON through the shared upload-reply helpers, with
 * "passportData" as the key of its record field.
 */
#include "TalvexFramework/steps/documents_face/passport/internal/passport_request_models_json.h"

#include "TalvexFramework/core/state/internal/customer_data_model_json.h"
#include "TalvexFramework/steps/documents_face/capture/internal/upload_reply_json.h"

namespace talvex {

void from_json(const nlohmann::json& j, UploadPassportImageResponseModel& model) {
  // The record field is passed by member pointer, so the shared reader fills passportData under
  // that key.
  readUploadReply(j, model, "passportData", &UploadPassportImageResponseModel::passportData);
}

void to_json(nlohmann::json& j, const UploadPassportImageResponseModel& model) {
  writeUploadReply(j, model, "passportData", &UploadPassportImageResponseModel::passportData);
}

}  // namespace talvex
