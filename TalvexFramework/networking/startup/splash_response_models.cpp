/*
 * Implements the JSON mappings of the start-up reply records with the wire helpers. Both token
 * members are optional in each direction, while requestId is required.
 */
#include "TalvexFramework/networking/startup/splash_response_models.h"

#include "TalvexFramework/networking/startup/internal/splash_response_models_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

namespace wire = platform::foundation::wire;

void to_json(nlohmann::json& j, const TokenResponseModel& model) {
  // Starting from an empty object means a model with no members encodes as {}.
  j = nlohmann::json::object();
  wire::putIfPresent(j, "token", model.token);
  wire::putIfPresent(j, "expirationDate", model.expirationDate);
}

void from_json(const nlohmann::json& j, TokenResponseModel& model) {
  model.token = wire::optional<std::string>(j, "token");
  model.expirationDate = wire::optional<std::string>(j, "expirationDate");
}

void from_json(const nlohmann::json& j, InitializeRequestResponseModel& model) {
  model.requestId = wire::required<std::string>(j, "requestId");
}

}  // namespace talvex
