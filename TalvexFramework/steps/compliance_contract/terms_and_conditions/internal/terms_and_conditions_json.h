// JSON mapping of the terms id reply: {"status": <integer>} (the id's key is "status").
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_INTERNAL_TERMS_AND_CONDITIONS_JSON_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_INTERNAL_TERMS_AND_CONDITIONS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_request.h"

namespace talvex {

// at() throws when "status" is missing. A value that is not an integer, such as 12.5 or "12",
// throws type_error 302 instead of being converted.
inline void from_json(const nlohmann::json& j, GetOrganizationTermsFileIdResponseModel& model) {
  const nlohmann::json& status = j.at("status");
  if (!status.is_number_integer()) {
    throw nlohmann::json::type_error::create(302, "\"status\" must be an integer", &status);
  }
  model.id = status.get<std::int64_t>();
}

// Writes the id back under "status", so a value read from {"status": 12} writes out to the same
// shape.
inline void to_json(nlohmann::json& j, const GetOrganizationTermsFileIdResponseModel& model) {
  j = nlohmann::json{{"status", model.id}};
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_INTERNAL_TERMS_AND_CONDITIONS_JSON_H_
