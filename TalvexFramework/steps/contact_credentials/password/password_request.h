// The password step's one call: POST "/onboarding/PasswordInfo" with {"password": text} and the
// session token. The password travels in the body only.
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_REQUEST_H_

#include <string>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

class PasswordRequest final : public RequestProtocol {
 public:
  static PasswordRequest submitPassword(std::string password) { return PasswordRequest(std::move(password)); }

  std::string path() const override { return "/onboarding/PasswordInfo"; }
  bool isPost() const override { return true; }
  RequestParameters parameters() const override { return Parameters{{"password", password_}}; }

 private:
  explicit PasswordRequest(std::string password) : password_(std::move(password)) {}
  std::string password_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_REQUEST_H_
