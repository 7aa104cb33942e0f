// The records of the phone step: the request bodies, one country of the country lookup and one
// verified number. Plain values; the replies' JSON mappings are in
// internal/mobile_verification_models_json.h.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_MODELS_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_MODELS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

// {"code": countryCode, "phoneNumber": phoneNumber}, the texts as given.
struct SendOtpRequestModel {
  std::string countryCode;
  std::string phoneNumber;
  Parameters parameters() const { return Parameters{{"code", countryCode}, {"phoneNumber", phoneNumber}}; }
};

// {"otp": otp}.
struct SubmitOtpRequestModel {
  std::string otp;
  Parameters parameters() const { return Parameters{{"otp", otp}}; }
};

// {"phoneNumber": value}.
struct SetDefaultRequestModel {
  std::string value;
  Parameters parameters() const { return Parameters{{"phoneNumber", value}}; }
};

// {"phoneNumber": value}.
struct DeletePhoneRequestModel {
  std::string value;
  Parameters parameters() const { return Parameters{{"phoneNumber", value}}; }
};

// One country of the lookup. Every member may be absent (missing or null in the reply);
// `code` is the dialling code without "+", `phoneNumberRegex` the pattern a national number of
// the country must match as a whole.
struct CountryModel {
  std::optional<std::int64_t> id = std::nullopt;
  std::optional<std::string> name = std::nullopt;
  std::optional<std::string> code = std::nullopt;
  std::optional<std::string> countryISOCode = std::nullopt;
  std::optional<std::string> phoneNumberRegex = std::nullopt;
  bool operator==(const CountryModel&) const = default;
};

// One verified number; both keys are required in the reply.
struct VerifiedPhone {
  std::string phoneNumber;
  bool isDefault = false;
  bool operator==(const VerifiedPhone&) const = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_MODELS_H_
