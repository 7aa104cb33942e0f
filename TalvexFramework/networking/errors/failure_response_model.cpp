#include "TalvexFramework/networking/errors/failure_response_model.h"

#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/networking/errors/internal/failure_response_model_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

void from_json(const nlohmann::json& j, FailureResponseModel& model) {
  namespace wire = platform::foundation::wire;
  model.error = wire::optional<std::vector<std::string>>(j, "error");
  model.message = wire::optional<std::string>(j, "message");
}

std::optional<FailureResponseModel> FailureResponseModel::decode(std::string_view body) {
  try {
    // Within the list and nesting bounds of a reply and a budget for a message: an error body is
    // as much the gateway's text as a reply, but carries no records.
    return internal::parseErrorBodyJson(body).get<FailureResponseModel>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace talvex
