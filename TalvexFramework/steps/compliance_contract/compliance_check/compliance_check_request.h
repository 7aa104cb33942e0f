// The server calls of the three compliance checks, the reply they share and the use-case
// parameters. Each check is one POST without a body, with the session token in "Authorization":
//
//   ComplianceCheckRequest::checkAml()    // POST "/onboarding/AmlInfo/CheckIsAmlWhiteList"
//   ComplianceCheckRequest::checkCso()    // POST "/onboarding/CsoInfo/CheckIsCsoWhiteList"
//   ComplianceCheckRequest::checkNTRA()   // POST "/onboarding/NtraInfo/CheckPhoneWithNtra"
//
// The reply {"status": true} lets the applicant on; "status" must be a JSON Boolean.
// Thread contract: immutable values; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_REQUEST_H_

#include <string>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

struct ComplianceCheckResponseModel {
  bool status = false;
};
using AMLCheckResponeModel = ComplianceCheckResponseModel;
using CsoCheckResponeModel = ComplianceCheckResponseModel;
using NTRACheckResponeModel = ComplianceCheckResponseModel;

struct ComplianceCheckUseCaseParams {};
using AMLCheckUseCaseParams = ComplianceCheckUseCaseParams;
using CsoCheckUseCaseParams = ComplianceCheckUseCaseParams;
using NTRACheckUseCaseParams = ComplianceCheckUseCaseParams;

class ComplianceCheckRequest final : public RequestProtocol {
 public:
  static ComplianceCheckRequest checkAml() { return ComplianceCheckRequest("/onboarding/AmlInfo/CheckIsAmlWhiteList"); }
  static ComplianceCheckRequest checkCso() { return ComplianceCheckRequest("/onboarding/CsoInfo/CheckIsCsoWhiteList"); }
  static ComplianceCheckRequest checkNTRA() {
    return ComplianceCheckRequest("/onboarding/NtraInfo/CheckPhoneWithNtra");
  }

  std::string path() const override { return path_; }
  bool isPost() const override { return true; }
  RequestParameters parameters() const override { return std::monostate{}; }

 private:
  explicit ComplianceCheckRequest(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_REQUEST_H_
