/*
 * Builds the section-text request body, the names the downloads are saved under, and the JSON
 * decoders of the three reply records. Every decoded key is read through wire::required.
 */
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_request_models.h"

#include "TalvexFramework/steps/compliance_contract/contract/internal/sign_contarct_request_models_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

namespace wire = platform::foundation::wire;

// Field names differ from the wire keys: signContractApproach goes out as "currentApproach",
// signContractMode as "type" and currentSectiontId as "currentText".
Parameters GetVekCurrentSectionRequestModel::parameters() const {
  Parameters body{{"contractId", contractId},
                  {"contractVersionNumber", contractVersionNumber},
                  {"currentApproach", signContractApproach},
                  {"type", signContractMode},
                  {"currentText", currentSectiontId}};
  // The key is added only when a value is present, so an absent currentTextContent is left out of
  // the body rather than sent empty.
  if (currentTextContent) body.emplace("currentTextContent", *currentTextContent);
  return body;
}

// For example, template 42 with section "3" yields "VekContarct42Section3", and template 0 yields
// "VekContarct0Section3".
std::string contractSectionFileName(std::int64_t contractTemplateId, const std::string& sectionId) {
  return "VekContarct" + std::to_string(contractTemplateId) + "Section" + sectionId;
}

std::string wholeContractFileName(std::int64_t contractTemplateId) {
  return "VekContarct" + std::to_string(contractTemplateId);
}

void from_json(const nlohmann::json& j, ContractVersionDetailModel& model) {
  model.sectionOrder = wire::required<std::int64_t>(j, "sectionOrder");
  model.signContractTextEnum = wire::required<std::int64_t>(j, "signContractTextEnum");
}

void from_json(const nlohmann::json& j, GetVekContarctStepsResponseModel& model) {
  model.contractID = wire::required<std::int64_t>(j, "contractID");
  model.contractVersionNumber = wire::required<std::int64_t>(j, "contractVersionNumber");
  model.contractVersionDetailModel =
      wire::required<std::vector<ContractVersionDetailModel>>(j, "contractVersionDetailModel");
}

void from_json(const nlohmann::json& j, GetSignContarctPhoneOTPResponseModel& model) {
  model.phoneNumber = wire::required<std::string>(j, "phoneNumber");
}

void from_json(const nlohmann::json& j, SubmitVekSignOTPResponseModel& model) {
  model.status = wire::required<std::int64_t>(j, "status");
}

}  // namespace talvex
