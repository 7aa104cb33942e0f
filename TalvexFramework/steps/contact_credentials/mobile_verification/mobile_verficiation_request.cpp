/*
 * Turns each case of the request variant into its path, its HTTP method and its body, which
 * RequestProtocol's users read to send the call.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verficiation_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/networking/request/case_parameters.h"

namespace talvex {

using Request = MobileVerficiationRequest;

std::string Request::path() const {
  // std::visit needs a lambda for every alternative, so a case added to Case without one here
  // fails to compile. The SendOtpRequestModel case is the add-number call, not the SendOtp case.
  return std::visit(Overloaded{
                        [](const SendOtpRequestModel&) { return "/onboarding/PhoneInfo"; },
                        [](const SubmitOtpRequestModel&) { return "/onboarding/PhoneInfo/ValidateOTP"; },
                        [](const SetDefaultRequestModel&) { return "/onboarding/PhoneInfo/SetDefault"; },
                        [](const DeletePhoneRequestModel&) { return "/onboarding/PhoneInfo/Delete"; },
                        [](const GetCountries&) { return "/Lookups/Countries"; },
                        [](const SendOtp&) { return "/onboarding/PhoneInfo/SendOtp"; },
                        [](const GetVerifiedPhones&) { return "/onboarding/PhoneInfo/GetVerifiedPhones"; },
                        [](const ApprovePhones&) { return "/onboarding/PhoneInfo/Approve"; },
                    },
                    case_);
}

bool Request::isPost() const {
  // The method is chosen by exclusion, so a newly added case is sent as POST unless it is listed
  // here.
  return !std::holds_alternative<GetCountries>(case_) && !std::holds_alternative<GetVerifiedPhones>(case_);
}

RequestParameters Request::parameters() const { return caseParameters(case_); }

}  // namespace talvex
