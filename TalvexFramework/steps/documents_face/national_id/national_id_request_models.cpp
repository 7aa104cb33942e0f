#include "TalvexFramework/steps/documents_face/national_id/national_id_request_models.h"

#include "TalvexFramework/core/state/internal/customer_data_model_json.h"
#include "TalvexFramework/steps/documents_face/national_id/internal/national_id_request_models_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

namespace wire = platform::foundation::wire;

Parameters ApproveFrontNationalIdRequestModel::parameters() const {
  if (firstNameEn && firstNameEn->empty())
    return Parameters{{"firstNameEn", ""}, {"fullNameEn", ""}, {"familyNameEn", ""}};
  Parameters body;
  if (firstNameEn) body.emplace("firstNameEn", *firstNameEn);
  if (fullNameEn) body.emplace("fullNameEn", *fullNameEn);
  if (familyNameEn) body.emplace("familyNameEn", *familyNameEn);
  return body;
}

void from_json(const nlohmann::json& j, UploadNationalIdImageResponseModel& model) {
  model.isSuccess = wire::optional<bool>(j, "isSuccess");
  model.message = wire::optional<std::string>(j, "message");
  model.errorCode = wire::optional<std::string>(j, "errorCode");
  model.customerData = wire::optional<CustomerDataModel>(j, "customerData");
}

void to_json(nlohmann::json& j, const UploadNationalIdImageResponseModel& model) {
  j = nlohmann::json::object();
  wire::putIfPresent(j, "isSuccess", model.isSuccess);
  wire::putIfPresent(j, "message", model.message);
  wire::putIfPresent(j, "errorCode", model.errorCode);
  wire::putIfPresent(j, "customerData", model.customerData);
}

}  // namespace talvex
