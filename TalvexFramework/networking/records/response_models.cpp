/*
 * Defines the decoders of the non-template shared records, while the wrapper's template mapping
 * lives in the header.
 */
#include "TalvexFramework/networking/records/response_models.h"

#include "TalvexFramework/networking/records/internal/response_models_json.h"

namespace talvex {

namespace wire = platform::foundation::wire;

void to_json(nlohmann::json& j, const EmptyResponseModel&) { j = nlohmann::json::object(); }
void from_json(const nlohmann::json&, EmptyResponseModel&) {}

void from_json(const nlohmann::json& j, StringValueResponseModel& model) {
  // This one is required, unlike the Boolean reply's value, so an absent "value" fails the decode.
  model.value = wire::required<std::string>(j, "value");
}

void from_json(const nlohmann::json& j, BoolValueResponseModel& model) {
  model.value = wire::optional<bool>(j, "value");
}

}  // namespace talvex
