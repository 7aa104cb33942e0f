/*
 * Maps each request case to its path and body by visiting case_ with one lambda per case.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"

namespace talvex {

using Request = EmailVerificationRequest;

std::string Request::path() const {
  // Every alternative has its own lambda here, so adding a case to Case without giving it a path
  // fails to compile.
  return std::visit(Overloaded{
                        [](const AddEmail&) { return "/onboarding/EmailInfo"; },
                        [](const SubmitOtp&) { return "/onboarding/EmailInfo/ValidateOTP"; },
                        [](const SetDefault&) { return "/onboarding/EmailInfo/SetDefault"; },
                        [](const DeleteEmail&) { return "/onboarding/EmailInfo/Delete"; },
                        [](const SendOtp&) { return "/onboarding/EmailInfo/SendOtp"; },
                        [](const GetVerifiedEmails&) { return "/onboarding/EmailInfo/GetVerifiedEmails"; },
                        [](const ApproveEmails&) { return "/onboarding/EmailInfo/Approve"; },
                    },
                    case_);
}

RequestParameters Request::parameters() const {
  // The generic last lambda gives no body to SendOtp, GetVerifiedEmails and ApproveEmails, and it
  // would also catch any new case that carries a value unless that case gets its own lambda; for
  // example, submitOtp("123456") gives {"otp": "123456"}.
  return std::visit(Overloaded{
                        [](const AddEmail& c) -> RequestParameters { return Parameters{{"email", c.email}}; },
                        [](const SubmitOtp& c) -> RequestParameters { return Parameters{{"otp", c.otp}}; },
                        [](const SetDefault& c) -> RequestParameters { return Parameters{{"email", c.email}}; },
                        [](const DeleteEmail& c) -> RequestParameters { return Parameters{{"email", c.email}}; },
                        [](const auto&) -> RequestParameters { return std::monostate{}; },
                    },
                    case_);
}

}  // namespace talvex
