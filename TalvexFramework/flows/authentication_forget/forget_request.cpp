/*
 * Builds the forget flow's server calls as one tagged value. Each static factory wraps a single
 * payload in the variant case_, and the constructor is private, so the factories are the only way
 * to make one. path(), isPost() and parameters() each look at which alternative is held; network
 * code reads these three to form the request. Cases with no payload are empty tag structs.
 */
#include "TalvexFramework/flows/authentication_forget/forget_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/networking/request/case_parameters.h"

namespace talvex {

using Request = ForgetRequest;

Request Request::initializeForgetRequest(InitializeForgetRequestModel m) { return Request(m); }
Request Request::generateRequestToken(GenerateForgetRequestTokenRequestModel m) { return Request(std::move(m)); }
Request Request::validateEmailOtp(VerifyAuthenticationEmailOtpRequestModel m) { return Request(std::move(m)); }
Request Request::updatePassword(UpdatePasswordRequestModel m) { return Request(std::move(m)); }
Request Request::updateDeviceUDID(UpdateDeviceUDIDRequestModel m) { return Request(std::move(m)); }
Request Request::validatePassword(PasswordForgetValidationRequestModel m) { return Request(std::move(m)); }
Request Request::updateLocation(SendLocationInfoRequestModel m) { return Request(std::move(m)); }
// The tag's type alone picks the path and method; it carries no data.
Request Request::getForgetSteps() { return Request(GetForgetSteps{}); }
Request Request::getDefaultMail() { return Request(GetDefaultMail{}); }
Request Request::sendEmailOtp() { return Request(SendEmailOtp{}); }

std::string Request::path() const {
  // Overloaded needs a lambda for every alternative of Case, so a new case does not compile until
  // its path is added here. Each lambda returns std::string, not a bare literal, because
  // std::visit requires every branch to return the same type.
  return std::visit(
      Overloaded{
          [](const InitializeForgetRequestModel& m) {
            // The step's raw value becomes the last segment of the path; a raw value of 8 gives
            // "/forget/ForgetRequest/Initialize/8".
            return "/forget/ForgetRequest/Initialize/" + std::to_string(rawValue(m.step));
          },
          [](const GenerateForgetRequestTokenRequestModel&) {
            return std::string("/Auth/GenerateForgetRequestTokenForStep");
          },
          [](const VerifyAuthenticationEmailOtpRequestModel&) {
            return std::string("/forget/ForgetPasswordInfo/ValidateEmailOTP");
          },
          [](const UpdatePasswordRequestModel&) { return std::string("/forget/ForgetPasswordInfo/Update"); },
          [](const UpdateDeviceUDIDRequestModel&) { return std::string("/forget/ForgetDeviceInfo/Update"); },
          [](const PasswordForgetValidationRequestModel&) {
            return std::string("/forget/ForgetRequest/VerifyPassword");
          },
          [](const SendLocationInfoRequestModel&) { return std::string("/forget/ForgetLocationInfo/Update"); },
          [](const GetForgetSteps&) { return std::string("/forget/ForgetRequest/GetCurrentRequestSteps"); },
          [](const GetDefaultMail&) { return std::string("/forget/ForgetPasswordInfo/GetDefaultEmail"); },
          [](const SendEmailOtp&) { return std::string("/forget/ForgetPasswordInfo/SendEmailOTP"); },
      },
      case_);
}

bool Request::isPost() const {
  // Only these two tags are GET, so any case added later is sent as POST unless it is listed here.
  return !std::holds_alternative<GetForgetSteps>(case_) && !std::holds_alternative<GetDefaultMail>(case_);
}

// The body comes from the held alternative through caseParameters, the same variant that path()
// dispatches on.
RequestParameters Request::parameters() const { return caseParameters(case_); }

}  // namespace talvex
