// The bodies of the authentication calls that belong to this flow alone. Plain values; each gives
// its body map with parameters().
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REQUEST_MODELS_H_

#include <string>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

// {"password": text}.
struct AuthenticatePasswordRequestModel {
  std::string password;
  Parameters parameters() const { return Parameters{{"password", password}}; }
};

// {"otp": text}.
struct VerifyAuthenticationPhoneOtpRequestModel {
  std::string otp;
  Parameters parameters() const { return Parameters{{"otp", otp}}; }
};

// {"otp": text}.
struct VerifyAuthenticationEmailOtpRequestModel {
  std::string otp;
  Parameters parameters() const { return Parameters{{"otp", otp}}; }
};

// {"imei": text, "isFromWeb": Boolean}.
struct SameUDIDAuthenticationRequestModel {
  std::string imei;
  bool isFromWeb = false;
  Parameters parameters() const { return Parameters{{"imei", imei}, {"isFromWeb", isFromWeb}}; }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REQUEST_MODELS_H_
