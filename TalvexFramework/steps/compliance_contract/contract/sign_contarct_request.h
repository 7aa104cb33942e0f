// The sign-contract calls below the start-up: the contract version, one section's text and the
// whole contract as PDF files, the code sending and the code check that signs. Each carries the
// session token; none has extra headers or query items.
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_request_models.h"

namespace talvex {

class SignContarctRequest final : public RequestProtocol {
 public:
  struct GetVekSignContractVersion {};
  struct GetCurrentTextTemplate {
    GetVekCurrentSectionRequestModel model;
  };
  struct GetSignContractFile {};
  struct SendOtp {};
  struct ValidateOtpAndSignFile {
    std::string otp;
  };
  using Case = std::variant<GetVekSignContractVersion, GetCurrentTextTemplate, GetSignContractFile, SendOtp,
                            ValidateOtpAndSignFile>;

  // GET "/SignContractRequest/GetVekSignContractVersion".
  static SignContarctRequest getVekSignContractVersion() { return SignContarctRequest(GetVekSignContractVersion{}); }
  // POST "/SignContractRequest/GetCurrentTextTemplate" with the model's keys.
  static SignContarctRequest getCurrentTextTemplate(GetVekCurrentSectionRequestModel model) {
    return SignContarctRequest(GetCurrentTextTemplate{std::move(model)});
  }
  // GET "/SignContractRequest/GetSignContractFile".
  static SignContarctRequest getSignContractFile() { return SignContarctRequest(GetSignContractFile{}); }
  // POST "/LowRiskDigitalSignature/SendOtp", no body.
  static SignContarctRequest sendOtp() { return SignContarctRequest(SendOtp{}); }
  // POST "/LowRiskDigitalSignature/ValidateOtpAndSignFile" with {"otp": code}.
  static SignContarctRequest validateOtpAndSignFile(std::string otp) {
    return SignContarctRequest(ValidateOtpAndSignFile{std::move(otp)});
  }

  const Case& requestCase() const { return case_; }

  std::string path() const override;
  bool isPost() const override;
  RequestParameters parameters() const override;

 private:
  explicit SignContarctRequest(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_SIGN_CONTARCT_REQUEST_H_
