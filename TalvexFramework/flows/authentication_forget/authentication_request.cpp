/*
 * Builds AuthenticationRequest values by wrapping a body model or an empty tag struct in the Case
 * variant, then works out the path, the method and the body from whichever alternative is held.
 * Each factory only stores its argument. All knowledge about a case lives in path(), isPost() and
 * parameters(), which all dispatch on case_. Adding a case means adding a variant alternative, a
 * factory and a path lambda. isPost then treats the new case as POST unless it is added to its
 * exclusion list.
 */
#include "TalvexFramework/flows/authentication_forget/authentication_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/networking/request/case_parameters.h"

namespace talvex {

using Request = AuthenticationRequest;

// Models are taken by value and moved into the variant, so a caller that passes a temporary pays
// for no copy.
Request Request::authenticatePassword(AuthenticatePasswordRequestModel m) { return Request(std::move(m)); }
Request Request::verifyPhoneOtp(VerifyAuthenticationPhoneOtpRequestModel m) { return Request(std::move(m)); }
Request Request::verifyEmailOtp(VerifyAuthenticationEmailOtpRequestModel m) { return Request(std::move(m)); }
Request Request::authenticateDeviceLocation(SendLocationInfoRequestModel m) { return Request(std::move(m)); }
Request Request::validateSecurityQuestion(VerifySecurityQuestionRequestModel m) { return Request(std::move(m)); }
Request Request::authenticateFace(UploadDocumentRequestModel m) { return Request(std::move(m)); }
Request Request::authenticateWithSameUDID(SameUDIDAuthenticationRequestModel m) { return Request(std::move(m)); }
// Body-less cases are distinct empty structs, so std::visit and holds_alternative can tell them
// apart.
Request Request::initializeAuthenticationRequest() { return Request(InitializeAuthenticationRequest{}); }
Request Request::sendEmailOtp() { return Request(SendEmailOtp{}); }
Request Request::sendPhoneOtp() { return Request(SendPhoneOtp{}); }
Request Request::getSecurityQuestion() { return Request(GetSecurityQuestion{}); }
Request Request::authenticateIDOrPassportExpiration() { return Request(AuthenticateIDOrPassportExpiration{}); }

std::string Request::path() const {
  // Overloaded merges the lambdas into one visitor. std::visit will not compile if an alternative
  // lacks a lambda, so a new case cannot be left without a path. Every lambda returns const char*,
  // a type that must agree across all of them, and the result becomes the returned std::string.
  return std::visit(
      Overloaded{
          [](const AuthenticatePasswordRequestModel&) {
            return "/authentication/PasswordAuthentication/VerifyPassword";
          },
          [](const VerifyAuthenticationPhoneOtpRequestModel&) {
            return "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp";
          },
          [](const VerifyAuthenticationEmailOtpRequestModel&) {
            return "/authentication/EmailOtpAuthentication/VerifyEmailOtp";
          },
          [](const SendLocationInfoRequestModel&) {
            return "/authentication/CheckLocationWithRange/CheckLocationInfo";
          },
          [](const VerifySecurityQuestionRequestModel&) { return "/authentication/CheckSecurityQuestions/Validate"; },
          [](const UploadDocumentRequestModel&) { return "/authentication/UserFaceAuthentication/CheckUserFace"; },
          [](const SameUDIDAuthenticationRequestModel&) { return "/authentication/CheckDevice/CheckDeviceInfo"; },
          [](const InitializeAuthenticationRequest&) {
            return "/authentication/AuthenticationRequest/InitializeRequest";
          },
          [](const SendEmailOtp&) { return "/authentication/EmailOtpAuthentication/SendEmailOtp"; },
          [](const SendPhoneOtp&) { return "/authentication/PhoneOtpAuthentication/SendPhoneOtp"; },
          [](const GetSecurityQuestion&) { return "/authentication/CheckSecurityQuestions/GetRandomQuestion"; },
          [](const AuthenticateIDOrPassportExpiration&) {
            return "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo";
          },
      },
      case_);
}

// The method is worked out as an exclusion list, so any case not named here, including a new one,
// is POST. For example, sendEmailOtp() gives false (GET), while initializeAuthenticationRequest()
// gives true even though it has no body.
bool Request::isPost() const {
  return !std::holds_alternative<SendEmailOtp>(case_) && !std::holds_alternative<SendPhoneOtp>(case_) &&
         !std::holds_alternative<GetSecurityQuestion>(case_);
}

// The body is the held model's parameters() map. For example,
// SameUDIDAuthenticationRequestModel{.imei = "x"} gives {"imei": "x", "isFromWeb": false}.
RequestParameters Request::parameters() const { return caseParameters(case_); }

}  // namespace talvex
