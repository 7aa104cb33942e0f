// The records of the sign-contract calls: the body of the section-text request and the replies of
// the contract version, the code sending and the code check.
// Thread contract: plain values.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REQUEST_MODELS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

// The body of "/SignContractRequest/GetCurrentTextTemplate"; every value is sent as a JSON string.
struct GetVekCurrentSectionRequestModel {
  std::string contractId;                                        // "contractId": the contract template id
  std::string contractVersionNumber;                             // "contractVersionNumber"
  std::string signContractApproach;                              // "currentApproach"
  std::string signContractMode;                                  // "type"
  std::string currentSectiontId;                                 // "currentText": the requested section id
  std::optional<std::string> currentTextContent = std::nullopt;  // "currentTextContent", left out when absent

  Parameters parameters() const;
};

struct ContractVersionDetailModel {
  std::int64_t sectionOrder = 0;  // the section id
  std::int64_t signContractTextEnum = 0;
};

// The contract version: its number and its sections in the order received.
struct GetVekContarctStepsResponseModel {
  std::int64_t contractID = 0;
  std::int64_t contractVersionNumber = 0;
  std::vector<ContractVersionDetailModel> contractVersionDetailModel;
};

// The answer to the code sending: the number the code went to, as the gateway shows it.
struct GetSignContarctPhoneOTPResponseModel {
  std::string phoneNumber;
};

// The answer to the code check; any decoded answer counts as signed.
struct SubmitVekSignOTPResponseModel {
  std::int64_t status = 0;
};

// The file names (without ".pdf") the downloads are saved under in the documents directory.
std::string contractSectionFileName(std::int64_t contractTemplateId, const std::string& sectionId);
std::string wholeContractFileName(std::int64_t contractTemplateId);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REQUEST_MODELS_H_
