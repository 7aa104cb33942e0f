#include "gateway/internal/request_json.h"

namespace talvex::gateway::internal {

std::optional<nlohmann::json> readRequestJson(std::string_view body) {
  try {
    return platform::foundation::parseBoundedJson(body, kRequestJsonLimits);
  } catch (const platform::foundation::JsonLimitExceeded&) {
    return std::nullopt;
  } catch (const nlohmann::json::exception&) {
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

}  // namespace talvex::gateway::internal
