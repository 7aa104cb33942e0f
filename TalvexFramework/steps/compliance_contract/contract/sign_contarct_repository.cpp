/*
 * Implements the sign-contract repository by turning each call into a SignContarctRequest and
 * passing it to the request manager. The steps, code sending and code check decode their replies
 * through request<T>. The two PDF downloads go through downloadFile, get a name built from the
 * contract template id, and then pass through noted.
 */
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/compliance_contract/contract/internal/sign_contarct_request_models_json.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_request.h"

namespace talvex {

using Repo = SignContarctRepoImpl;
using Path = std::filesystem::path;

Repo::Reply<GetVekContarctStepsResponseModel> Repo::getVekSignContarctSectionSteps() {
  return request<GetVekContarctStepsResponseModel>(*requestManager_, SignContarctRequest::getVekSignContractVersion());
}

// The name combines the template id and params.currentSectiontId, so template 42 with section "3"
// gives VekContarct42Section3.
Repo::Reply<Path> Repo::getVekCurrentContarctSectionFile(const GetVekCurrentSectionRequestModel& params) {
  return noted(requestManager_->downloadFile(SignContarctRequest::getCurrentTextTemplate(params),
                                             contractSectionFileName(contractTemplateId_, params.currentSectiontId)));
}

Repo::Reply<Path> Repo::getVekWholeContarctFile() {
  return noted(requestManager_->downloadFile(SignContarctRequest::getSignContractFile(),
                                             wholeContractFileName(contractTemplateId_)));
}

Repo::Reply<GetSignContarctPhoneOTPResponseModel> Repo::sendPhoneOtp() {
  return request<GetSignContarctPhoneOTPResponseModel>(*requestManager_, SignContarctRequest::sendOtp());
}

Repo::Reply<SubmitVekSignOTPResponseModel> Repo::submitVekSignOtp(const std::string& otp) {
  return request<SubmitVekSignOTPResponseModel>(*requestManager_, SignContarctRequest::validateOtpAndSignFile(otp));
}

// Adds a step that records each delivered path in downloads_, when one was given, and then passes
// the path on unchanged; the lambda holds its own copy of the shared pointer.
Repo::Reply<Path> Repo::noted(Reply<Path> download) const {
  return download.map([downloads = downloads_](const Path& file) {
    if (downloads) downloads->note(file);
    return file;
  });
}

}  // namespace talvex
