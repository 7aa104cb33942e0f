// The server calls of the update flow's hub and verification gates, all below "/update/", all
// with the session token in "Authorization".
//
//   UpdateRequest::initializeUpdateRequest({.step = TalvexUpdateTypes::password})
//     // POST "/update/UpdateRequest/Initialize/8", no body
//   UpdateRequest::getUpdateAuthenticationType({.step = TalvexUpdateTypes::phone})
//     // GET "/update/UpdateRequest/GetUpdateVerificationMethod?updateStep=3"
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/flows/checks/update_device_udid_request_model.h"
#include "TalvexFramework/flows/checks/update_password_request_model.h"
#include "TalvexFramework/flows/update/hub/update_request_models.h"
#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"

namespace talvex {

class UpdateRequest final : public RequestProtocol {
 public:
  struct GetUpdateConfigurations {};

  // The cases, in declared order.
  using Case = std::variant<GetUpdateAuthenticationSecurityQuestionRequstModel,
                            VerifyUpdateAuthenticationSecurityQuestionRequestModel, InitializeUpdateRequestRequestModel,
                            GetUpdateAuthenticationRequestModel, SameUDIDUpdateAuthenticationRequestModel,
                            UploadDocumentRequestModel, SendUpdateEmailAuthenticationEmailOtpRequestModel,
                            VerifyUpdateAuthenticationEmailOtpRequestModel, PasswordUpdateAuthenticationRequestModel,
                            SendUpdatePhoneAuthenticationOtpRequestModel,
                            VerifyUpdateAuthenticationPhoneOtpRequestModel, GetUpdateConfigurations,
                            // The item updates' cases.
                            SendLocationInfoRequestModel, UploadFrontImageRequest, ApproveFrontNationalIdRequestModel,
                            UploadBackImageRequest, UploadPassportImageRequest, ApprovePassportRequestModel,
                            SubmitSecurityQuestionsRequestModel, ApproveBackImageRequest, GetSecurityQuestionsRequest,
                            // The items that change one value at once.
                            UpdateDeviceUDIDRequestModel, UpdatePasswordRequestModel>;

  // GET "/update/SecurityQuestionsUpdateAuthentication/GetSecurityQuestion?updateStep=n".
  static UpdateRequest getSecurityQuestion(GetUpdateAuthenticationSecurityQuestionRequstModel requestModel);
  // POST "/update/SecurityQuestionsUpdateAuthentication/VerifySecurityQuestion".
  static UpdateRequest validateSecurityQuestion(VerifyUpdateAuthenticationSecurityQuestionRequestModel requestModel);
  // POST "/update/UpdateRequest/Initialize/n", no body.
  static UpdateRequest initializeUpdateRequest(InitializeUpdateRequestRequestModel requestModel);
  // GET "/update/UpdateRequest/GetUpdateVerificationMethod?updateStep=n".
  static UpdateRequest getUpdateAuthenticationType(GetUpdateAuthenticationRequestModel requestModel);
  // POST "/update/DeviceUpdateAuthentication/ValidateUpdatedDeviceInfo".
  static UpdateRequest validateDeviceUDID(SameUDIDUpdateAuthenticationRequestModel requestModel);
  // POST "/update/UserFaceUpdateAuthentication/CheckUserFace".
  static UpdateRequest authenticateFace(UploadDocumentRequestModel requestModel);
  // POST "/update/EmailUpdateAuthentication/SendVerifyEmailOtp?updateStep=n", no body.
  static UpdateRequest sendEmailOtp(SendUpdateEmailAuthenticationEmailOtpRequestModel requestModel);
  // POST "/update/EmailUpdateAuthentication/VerifyEmailOtp?updateStep=n".
  static UpdateRequest verifyEmailOtp(VerifyUpdateAuthenticationEmailOtpRequestModel requestModel);
  // POST "/update/PasswordUpdateAuthentication/VerifyPassword".
  static UpdateRequest authenticatePassword(PasswordUpdateAuthenticationRequestModel requstModel);
  // POST "/update/PhoneUpdateAuthentication/SendPhoneOtp".
  static UpdateRequest sendPhoneOtp(SendUpdatePhoneAuthenticationOtpRequestModel requestModel);
  // POST "/update/PhoneUpdateAuthentication/VerifyPhoneOtp".
  static UpdateRequest verifyPhoneOtp(VerifyUpdateAuthenticationPhoneOtpRequestModel requestModel);
  // GET "/update/UpdateRequest/GetCurrentRequestSteps".
  static UpdateRequest getUpdateConfigurations();

  // The item updates' calls.
  // POST "/update/UpdateLocationInfo/Update".
  static UpdateRequest updatLocationInfo(SendLocationInfoRequestModel requestModel);
  // POST "/update/UpdateNationalId/UploadFrontImage".
  static UpdateRequest uploadFrontImage(UploadDocumentRequestModel requstModel);
  // POST "/update/UpdateNationalId/ApproveFrontImage".
  static UpdateRequest approveFrontImage(ApproveFrontNationalIdRequestModel requstModel);
  // POST "/update/UpdateNationalId/UploadBackImage".
  static UpdateRequest uploadBackImage(UploadDocumentRequestModel requstModel);
  // POST "/update/UpdatePassport/UploadPassportImage".
  static UpdateRequest uploadPassportImage(UploadDocumentRequestModel requstModel);
  // POST "/update/UpdatePassport/Approve".
  static UpdateRequest approvePassportImage(ApprovePassportRequestModel requstModel);
  // POST "/update/UpdateSecurityQuestionsInfo/Update", the encoded array of answers.
  static UpdateRequest submitSecurityQuestions(SubmitSecurityQuestionsRequestModel requestModel);
  // POST "/update/UpdateNationalId/ApproveBackImage", no body.
  static UpdateRequest approveBackImage();
  // GET "/update/UpdateSecurityQuestionsInfo/GetActiveSecurityQuestionsDropdown".
  static UpdateRequest getSecurityQuestions();
  // The items that change one value at once.
  // POST "/update/UpdateDeviceInfo/Update" {"deviceModel", "manufacturerName", "imei"}.
  static UpdateRequest updateDeviceUDID(UpdateDeviceUDIDRequestModel requestModel);
  // POST "/update/UpdatePasswordInfo/Update" {"newPassword", "confirmedPassword"}.
  static UpdateRequest submitUpdatePassword(UpdatePasswordRequestModel requstModel);

  const Case& value() const { return case_; }

  std::string path() const override;
  // GET for the list, the verification method and the question; POST for every other case.
  bool isPost() const override;
  // The payload's body map; nothing for the cases that carry the item in the path or query only.
  RequestParameters parameters() const override;
  // "updateStep" for the question, the verification method and the two e-mail code calls.
  QueryItems queryItems() const override;
  // True for the answers of the security-questions update only.
  bool isEncodable() const override;

 private:
  explicit UpdateRequest(Case value) : case_(std::move(value)) {}

  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_H_
