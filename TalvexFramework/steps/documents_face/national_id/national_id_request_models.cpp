/*
 * Builds the request body of a front national-ID approval and maps the upload reply to and from
 * JSON. The shared upload-reply reader and writer handle the common fields, with the record under
 * "customerData". The error code is added here on top of them.
 */
#include "TalvexFramework/steps/documents_face/national_id/national_id_request_models.h"

#include "TalvexFramework/core/state/internal/customer_data_model_json.h"
#include "TalvexFramework/steps/documents_face/capture/internal/upload_reply_json.h"
#include "TalvexFramework/steps/documents_face/national_id/internal/national_id_request_models_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

namespace wire = platform::foundation::wire;

Parameters ApproveFrontNationalIdRequestModel::parameters() const {
  // The empty-first-name case wins over the other fields. For example, firstNameEn "" with
  // fullNameEn "A B" still sends fullNameEn as "", so the three keys always go together as empty
  // texts.
  if (firstNameEn && firstNameEn->empty())
    return Parameters{{"firstNameEn", ""}, {"fullNameEn", ""}, {"familyNameEn", ""}};
  Parameters body;
  // Each absent name leaves its key out, so a model with all three absent gives an empty body.
  if (firstNameEn) body.emplace("firstNameEn", *firstNameEn);
  if (fullNameEn) body.emplace("fullNameEn", *fullNameEn);
  if (familyNameEn) body.emplace("familyNameEn", *familyNameEn);
  return body;
}

void from_json(const nlohmann::json& j, UploadNationalIdImageResponseModel& model) {
  readUploadReply(j, model, "customerData", &UploadNationalIdImageResponseModel::customerData);
  model.errorCode = wire::optional<std::string>(j, "errorCode");
}

void to_json(nlohmann::json& j, const UploadNationalIdImageResponseModel& model) {
  writeUploadReply(j, model, "customerData", &UploadNationalIdImageResponseModel::customerData);
  // The error code is written only when present, matching the optional read in from_json.
  wire::putIfPresent(j, "errorCode", model.errorCode);
}

}  // namespace talvex
