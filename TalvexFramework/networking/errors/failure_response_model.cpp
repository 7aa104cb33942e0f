#include "TalvexFramework/networking/errors/failure_response_model.h"

#include "TalvexFramework/core/json/strict_json.h"
#include "TalvexFramework/networking/errors/failure_response_model_json.h"

namespace talvex {

void to_json(nlohmann::json& j, const FailureResponseModel& model) {
  j = nlohmann::json::object();
  if (model.error) j["error"] = *model.error;
  if (model.message) j["message"] = *model.message;
}

void from_json(const nlohmann::json& j, FailureResponseModel& model) {
  json::requireObject(j, "FailureResponseModel");
  model.error = json::readOptional(j, "error", [](const nlohmann::json& value) {
    if (!value.is_array()) {
      throw nlohmann::json::type_error::create(302, std::string("type must be array, but is ") + value.type_name(),
                                               &value);
    }
    std::vector<std::string> texts;
    for (const auto& entry : value) texts.push_back(json::readString(entry));
    return texts;
  });
  model.message = json::readOptional(j, "message", json::readString);
}

std::optional<FailureResponseModel> FailureResponseModel::decode(std::string_view body) {
  try {
    return nlohmann::json::parse(body).get<FailureResponseModel>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace talvex
