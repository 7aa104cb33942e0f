// JSON mapping of the compliance checks' reply: "status" is required and must be a Boolean.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_INTERNAL_COMPLIANCE_CHECK_JSON_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_INTERNAL_COMPLIANCE_CHECK_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_request.h"

namespace talvex {

inline void from_json(const nlohmann::json& j, ComplianceCheckResponseModel& model) {
  model.status = j.at("status").get<bool>();
}

inline void to_json(nlohmann::json& j, const ComplianceCheckResponseModel& model) {
  j = nlohmann::json{{"status", model.status}};
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_INTERNAL_COMPLIANCE_CHECK_JSON_H_
