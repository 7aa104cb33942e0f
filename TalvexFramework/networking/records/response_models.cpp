#include "TalvexFramework/networking/records/response_models.h"

#include "TalvexFramework/networking/records/internal/response_models_json.h"

namespace talvex {

namespace wire = platform::foundation::wire;

void to_json(nlohmann::json& j, const EmptyResponseModel&) { j = nlohmann::json::object(); }
void from_json(const nlohmann::json&, EmptyResponseModel&) {}

void to_json(nlohmann::json& j, const StringValueResponseModel& model) { j = {{"value", model.value}}; }
void from_json(const nlohmann::json& j, StringValueResponseModel& model) {
  model.value = wire::required<std::string>(j, "value");
}

void to_json(nlohmann::json& j, const BoolValueResponseModel& model) {
  j = nlohmann::json::object();
  if (model.value) j["value"] = *model.value;
}
void from_json(const nlohmann::json& j, BoolValueResponseModel& model) {
  model.value = wire::optional<bool>(j, "value");
}

void to_json(nlohmann::json& j, const PayResponseModel&) { j = nlohmann::json::object(); }
void from_json(const nlohmann::json&, PayResponseModel&) {}

}  // namespace talvex
