#include "TalvexFramework/steps/documents_face/passport/internal/passport_request_models_json.h"
#include "TalvexFramework/core/state/internal/customer_data_model_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

namespace wire = platform::foundation::wire;

void from_json(const nlohmann::json& j, UploadPassportImageResponseModel& model) {
  model.isSuccess = wire::optional<bool>(j, "isSuccess");
  model.message = wire::optional<std::string>(j, "message");
  model.passportData = wire::optional<CustomerDataModel>(j, "passportData");
}

void to_json(nlohmann::json& j, const UploadPassportImageResponseModel& model) {
  j = nlohmann::json::object();
  wire::putIfPresent(j, "isSuccess", model.isSuccess);
  wire::putIfPresent(j, "message", model.message);
  wire::putIfPresent(j, "passportData", model.passportData);
}

}  // namespace talvex
