/*
 * Maps the update flow's JSON records to their models. Every integer that becomes an enum is
 * range-checked before the cast, and any missing key or mistyped value throws.
 */
#include "TalvexFramework/flows/update/hub/internal/update_models_json.h"

#include <string>

namespace talvex {

namespace {

// The integral number at `key` within [low, high].
std::int64_t boundedInteger(const nlohmann::json& j, const char* key, std::int64_t low, std::int64_t high) {
  // A missing key makes `at` throw, before any type check runs.
  const nlohmann::json& value = j.at(key);
  // A fraction such as 2.0, or a quoted "3", is rejected here, even though it has a numeric
  // meaning.
  if (!value.is_number_integer()) {
    throw nlohmann::json::type_error::create(302, std::string("\"") + key + "\" must be an integer", &value);
  }
  const auto number = value.get<std::int64_t>();
  // With bounds 1 and 8, both 0 and 9 throw error 401.
  if (number < low || number > high) {
    throw nlohmann::json::out_of_range::create(401, std::string("\"") + key + "\" is out of range", &value);
  }
  return number;
}

}  // namespace

void to_json(nlohmann::json& j, const UpdateStepModel& step) {
  // The enum is written as its integer, so `from_json` reads back the same value.
  j = nlohmann::json{{"updateStepId", static_cast<std::int64_t>(step.updateStepId)}};
  if (step.lastUpdatedDate) j["lastUpdatedDate"] = *step.lastUpdatedDate;
}

void from_json(const nlohmann::json& j, UpdateStepModel& step) {
  step.updateStepId = static_cast<TalvexUpdateTypes>(boundedInteger(j, "updateStepId", 1, 8));
  // The date is reset first, so a reused model does not keep an old date when the key is missing
  // or null.
  step.lastUpdatedDate.reset();
  if (auto date = j.find("lastUpdatedDate"); date != j.end() && !date->is_null()) {
    step.lastUpdatedDate = date->get<std::string>();
  }
}

void from_json(const nlohmann::json& j, UpdateAuthenticationTypeResponseModel& reply) {
  // Only 1 through 6 reach the cast; anything else throws.
  reply.value = static_cast<UpdateAuthenticationType>(boundedInteger(j, "value", 1, 6));
}

void from_json(const nlohmann::json& j, SendUpdateAuthenticationEmailOtpResponseModel& reply) {
  reply.email = j.at("email").get<std::string>();
}

void from_json(const nlohmann::json& j, SendUpdateAuthenticationPhoneOtpResponseModel& reply) {
  reply.phoneNumber = j.at("phoneNumber").get<std::string>();
}

}  // namespace talvex
