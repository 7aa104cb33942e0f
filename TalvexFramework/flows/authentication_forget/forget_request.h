// The server calls of the forget flow, all with the session token in "Authorization".
//
//   ForgetRequest::initializeForgetRequest({.step = TalvexForgetTypes::password})
//       // POST "/forget/ForgetRequest/Initialize/8", no body
//   ForgetRequest::getForgetSteps()   // GET "/forget/ForgetRequest/GetCurrentRequestSteps"
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REQUEST_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/flows/authentication_forget/authentication_request_models.h"
#include "TalvexFramework/flows/authentication_forget/forget_request_models.h"
#include "TalvexFramework/flows/checks/update_device_udid_request_model.h"
#include "TalvexFramework/flows/checks/update_password_request_model.h"
#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/contact_credentials/send_location_info_request_model.h"

namespace talvex {

class ForgetRequest final : public RequestProtocol {
 public:
  // The cases without a payload.
  struct GetForgetSteps {};
  struct GetDefaultMail {};
  struct SendEmailOtp {};

  // The cases, in declared order.
  using Case = std::variant<InitializeForgetRequestModel, GenerateForgetRequestTokenRequestModel,
                            VerifyAuthenticationEmailOtpRequestModel, UpdatePasswordRequestModel,
                            UpdateDeviceUDIDRequestModel, PasswordForgetValidationRequestModel,
                            SendLocationInfoRequestModel, GetForgetSteps, GetDefaultMail, SendEmailOtp>;

  // POST "/forget/ForgetRequest/Initialize/<raw value>", no body.
  static ForgetRequest initializeForgetRequest(InitializeForgetRequestModel request);
  // POST "/Auth/GenerateForgetRequestTokenForStep".
  static ForgetRequest generateRequestToken(GenerateForgetRequestTokenRequestModel request);
  // POST "/forget/ForgetPasswordInfo/ValidateEmailOTP".
  static ForgetRequest validateEmailOtp(VerifyAuthenticationEmailOtpRequestModel request);
  // POST "/forget/ForgetPasswordInfo/Update".
  static ForgetRequest updatePassword(UpdatePasswordRequestModel request);
  // POST "/forget/ForgetDeviceInfo/Update".
  static ForgetRequest updateDeviceUDID(UpdateDeviceUDIDRequestModel request);
  // POST "/forget/ForgetRequest/VerifyPassword".
  static ForgetRequest validatePassword(PasswordForgetValidationRequestModel request);
  // POST "/forget/ForgetLocationInfo/Update".
  static ForgetRequest updateLocation(SendLocationInfoRequestModel request);
  // GET "/forget/ForgetRequest/GetCurrentRequestSteps".
  static ForgetRequest getForgetSteps();
  // GET "/forget/ForgetPasswordInfo/GetDefaultEmail".
  static ForgetRequest getDefaultMail();
  // POST "/forget/ForgetPasswordInfo/SendEmailOTP", no body.
  static ForgetRequest sendEmailOtp();

  const Case& value() const { return case_; }

  std::string path() const override;
  // GET for the steps list and the default e-mail; POST for every other case.
  bool isPost() const override;
  // The payload's body map; nothing for the cases without one.
  RequestParameters parameters() const override;

 private:
  explicit ForgetRequest(Case value) : case_(std::move(value)) {}

  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REQUEST_H_
