// JSON mappings of the sign-contract replies (internal; .cpp files only). Every key is required;
// the integers must be JSON numbers. Failures throw nlohmann::json::exception.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_INTERNAL_SIGN_CONTARCT_REQUEST_MODELS_JSON_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_INTERNAL_SIGN_CONTARCT_REQUEST_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_request_models.h"

namespace talvex {

void from_json(const nlohmann::json& j, ContractVersionDetailModel& model);
void from_json(const nlohmann::json& j, GetVekContarctStepsResponseModel& model);
void from_json(const nlohmann::json& j, GetSignContarctPhoneOTPResponseModel& model);
void from_json(const nlohmann::json& j, SubmitVekSignOTPResponseModel& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_INTERNAL_SIGN_CONTARCT_REQUEST_MODELS_JSON_H_
