// The e-mail step's server calls, all with the session token in "Authorization", bodies as plain
// text maps:
//
//   EmailVerificationRequest::addEmail("a@b.co")   // POST "/onboarding/EmailInfo", {"email": "a@b.co"}
//   EmailVerificationRequest::getVerifiedEmails()  // GET, no body
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

class EmailVerificationRequest final : public RequestProtocol {
 public:
  struct AddEmail {
    std::string email;
  };
  struct SubmitOtp {
    std::string otp;
  };
  struct SetDefault {
    std::string email;
  };
  struct DeleteEmail {
    std::string email;
  };
  struct SendOtp {};
  struct GetVerifiedEmails {};
  struct ApproveEmails {};

  // The cases, in declared order.
  using Case = std::variant<AddEmail, SubmitOtp, SetDefault, DeleteEmail, SendOtp, GetVerifiedEmails, ApproveEmails>;

  // POST "/onboarding/EmailInfo".
  static EmailVerificationRequest addEmail(std::string email) { return {AddEmail{std::move(email)}}; }
  // POST "/onboarding/EmailInfo/ValidateOTP".
  static EmailVerificationRequest submitOtp(std::string otp) { return {SubmitOtp{std::move(otp)}}; }
  // POST "/onboarding/EmailInfo/SetDefault".
  static EmailVerificationRequest setDefault(std::string email) { return {SetDefault{std::move(email)}}; }
  // POST "/onboarding/EmailInfo/Delete".
  static EmailVerificationRequest deleteEmail(std::string email) { return {DeleteEmail{std::move(email)}}; }
  // POST "/onboarding/EmailInfo/SendOtp", no body.
  static EmailVerificationRequest sendOtp() { return {SendOtp{}}; }
  // GET "/onboarding/EmailInfo/GetVerifiedEmails".
  static EmailVerificationRequest getVerifiedEmails() { return {GetVerifiedEmails{}}; }
  // POST "/onboarding/EmailInfo/Approve", no body.
  static EmailVerificationRequest approveEmails() { return {ApproveEmails{}}; }

  const Case& value() const { return case_; }

  std::string path() const override;
  // GET for the list only.
  bool isPost() const override { return !std::holds_alternative<GetVerifiedEmails>(case_); }
  // {"otp": code} for the code check, {"email": address} for the other cases with a value;
  // nothing for the rest.
  RequestParameters parameters() const override;

 private:
  EmailVerificationRequest(Case value) : case_(std::move(value)) {}  // NOLINT: the factories' shorthand

  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_REQUEST_H_
