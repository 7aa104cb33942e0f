// The phone step's server calls, all with the session token in "Authorization", bodies as plain
// text maps:
//
//   MobileVerficiationRequest::addPhoneNumber({.countryCode = "20", .phoneNumber = "0100"})
//       // POST "/onboarding/PhoneInfo", {"code": "20", "phoneNumber": "0100"}
//   MobileVerficiationRequest::getCountries()   // GET "/Lookups/Countries", no body
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERFICIATION_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERFICIATION_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_models.h"

namespace talvex {

class MobileVerficiationRequest final : public RequestProtocol {
 public:
  // The cases without a body.
  struct GetCountries {};
  struct SendOtp {};
  struct GetVerifiedPhones {};
  struct ApprovePhones {};

  // The cases, in declared order.
  using Case = std::variant<SendOtpRequestModel, SubmitOtpRequestModel, SetDefaultRequestModel, DeletePhoneRequestModel,
                            GetCountries, SendOtp, GetVerifiedPhones, ApprovePhones>;

  // POST "/onboarding/PhoneInfo".
  static MobileVerficiationRequest addPhoneNumber(SendOtpRequestModel request) { return {std::move(request)}; }
  // POST "/onboarding/PhoneInfo/ValidateOTP".
  static MobileVerficiationRequest submitOtp(SubmitOtpRequestModel request) { return {std::move(request)}; }
  // POST "/onboarding/PhoneInfo/SetDefault".
  static MobileVerficiationRequest setDefault(SetDefaultRequestModel request) { return {std::move(request)}; }
  // POST "/onboarding/PhoneInfo/Delete".
  static MobileVerficiationRequest deletePhone(DeletePhoneRequestModel request) { return {std::move(request)}; }
  // GET "/Lookups/Countries".
  static MobileVerficiationRequest getCountries() { return {GetCountries{}}; }
  // POST "/onboarding/PhoneInfo/SendOtp", no body.
  static MobileVerficiationRequest sendOtp() { return {SendOtp{}}; }
  // GET "/onboarding/PhoneInfo/GetVerifiedPhones".
  static MobileVerficiationRequest getVerifiedPhones() { return {GetVerifiedPhones{}}; }
  // POST "/onboarding/PhoneInfo/Approve", no body.
  static MobileVerficiationRequest approvePhones() { return {ApprovePhones{}}; }

  const Case& value() const { return case_; }

  std::string path() const override;
  // GET for the country lookup and the list; POST for every other case.
  bool isPost() const override;
  // The record's body map; nothing for the cases without one.
  RequestParameters parameters() const override;

 private:
  MobileVerficiationRequest(Case value) : case_(std::move(value)) {}  // NOLINT: the factories' shorthand

  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERFICIATION_REQUEST_H_
