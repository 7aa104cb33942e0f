/*
 * Decodes forget-flow replies from JSON: a forget step, whose two fields are each kept only when
 * present with the right type, and the default-mail reply, whose "value" string is required.
 */
#include "TalvexFramework/flows/authentication_forget/internal/forget_models_json.h"

namespace talvex {

void from_json(const nlohmann::json& j, ForgetStepModel& step) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a forget step must be an object", &j);
  // Resetting first means a missing or mistyped field keeps its default rather than whatever the
  // target held before.
  step = {};
  if (auto id = j.find("updateStepId"); id != j.end() && id->is_number_integer()) {
    step.updateStepId = fromRawValue<TalvexForgetTypes>(id->get<std::int64_t>());
  }
  if (auto date = j.find("lastUpdatedDate"); date != j.end() && date->is_string()) {
    step.lastUpdatedDate = date->get<std::string>();
  }
}

void from_json(const nlohmann::json& j, GetDefaultMailResponseModel& reply) {
  // at() throws when "value" is missing and get throws when it is not a string, so the whole
  // decode fails.
  reply.value = j.at("value").get<std::string>();
}

}  // namespace talvex
