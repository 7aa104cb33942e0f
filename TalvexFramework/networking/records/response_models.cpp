#include "TalvexFramework/networking/records/response_models.h"

#include "TalvexFramework/networking/records/response_models_json.h"

namespace talvex {

void to_json(nlohmann::json& j, const EmptyResponseModel&) { j = nlohmann::json::object(); }
void from_json(const nlohmann::json&, EmptyResponseModel&) {}

void to_json(nlohmann::json& j, const StringValueResponseModel& model) { j = {{"value", model.value}}; }
void from_json(const nlohmann::json& j, StringValueResponseModel& model) {
  json::requireObject(j, "StringValueResponseModel");
  model.value = json::readString(j.at("value"));
}

void to_json(nlohmann::json& j, const BoolValueResponseModel& model) {
  j = nlohmann::json::object();
  if (model.value) j["value"] = *model.value;
}
void from_json(const nlohmann::json& j, BoolValueResponseModel& model) {
  json::requireObject(j, "BoolValueResponseModel");
  model.value = json::readOptional(j, "value", [](const nlohmann::json& value) {
    if (!value.is_boolean()) {
      throw nlohmann::json::type_error::create(302, std::string("type must be boolean, but is ") + value.type_name(),
                                               &value);
    }
    return value.get<bool>();
  });
}

void to_json(nlohmann::json& j, const PayResponseModel&) { j = nlohmann::json::object(); }
void from_json(const nlohmann::json&, PayResponseModel&) {}

}  // namespace talvex
