// The server calls of the authentication mode, all below "/authentication/", all with the session
// token in "Authorization".
//
//   AuthenticationRequest::verifyEmailOtp({.otp = "1234"})      // POST, {"otp": "1234"}
//   AuthenticationRequest::sendEmailOtp()                        // GET, no body
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REQUEST_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/flows/authentication_forget/authentication_request_models.h"
#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"
#include "TalvexFramework/steps/contact_credentials/send_location_info_request_model.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"

namespace talvex {

class AuthenticationRequest final : public RequestProtocol {
 public:
  // The cases without a body.
  struct InitializeAuthenticationRequest {};
  struct SendEmailOtp {};
  struct SendPhoneOtp {};
  struct GetSecurityQuestion {};
  struct AuthenticateIDOrPassportExpiration {};

  // The cases, in declared order.
  using Case = std::variant<AuthenticatePasswordRequestModel, VerifyAuthenticationPhoneOtpRequestModel,
                            VerifyAuthenticationEmailOtpRequestModel, SendLocationInfoRequestModel,
                            VerifySecurityQuestionRequestModel, UploadDocumentRequestModel,
                            SameUDIDAuthenticationRequestModel, InitializeAuthenticationRequest, SendEmailOtp,
                            SendPhoneOtp, GetSecurityQuestion, AuthenticateIDOrPassportExpiration>;

  // POST "/authentication/PasswordAuthentication/VerifyPassword".
  static AuthenticationRequest authenticatePassword(AuthenticatePasswordRequestModel requstModel);
  // POST "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp".
  static AuthenticationRequest verifyPhoneOtp(VerifyAuthenticationPhoneOtpRequestModel requestModel);
  // POST "/authentication/EmailOtpAuthentication/VerifyEmailOtp".
  static AuthenticationRequest verifyEmailOtp(VerifyAuthenticationEmailOtpRequestModel requestModel);
  // POST "/authentication/CheckLocationWithRange/CheckLocationInfo".
  static AuthenticationRequest authenticateDeviceLocation(SendLocationInfoRequestModel requestModel);
  // POST "/authentication/CheckSecurityQuestions/Validate".
  static AuthenticationRequest validateSecurityQuestion(VerifySecurityQuestionRequestModel requestModel);
  // POST "/authentication/UserFaceAuthentication/CheckUserFace".
  static AuthenticationRequest authenticateFace(UploadDocumentRequestModel requestModel);
  // POST "/authentication/CheckDevice/CheckDeviceInfo".
  static AuthenticationRequest authenticateWithSameUDID(SameUDIDAuthenticationRequestModel requestModel);
  // POST "/authentication/AuthenticationRequest/InitializeRequest", no body.
  static AuthenticationRequest initializeAuthenticationRequest();
  // GET "/authentication/EmailOtpAuthentication/SendEmailOtp".
  static AuthenticationRequest sendEmailOtp();
  // GET "/authentication/PhoneOtpAuthentication/SendPhoneOtp".
  static AuthenticationRequest sendPhoneOtp();
  // GET "/authentication/CheckSecurityQuestions/GetRandomQuestion".
  static AuthenticationRequest getSecurityQuestion();
  // POST "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo", no body.
  static AuthenticationRequest authenticateIDOrPassportExpiration();

  const Case& value() const { return case_; }

  std::string path() const override;
  // GET for the two one-time-code sends and the question fetch; POST for every other case.
  bool isPost() const override;
  // The payload's body map; nothing for the cases without one.
  RequestParameters parameters() const override;

 private:
  explicit AuthenticationRequest(Case value) : case_(std::move(value)) {}

  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REQUEST_H_
