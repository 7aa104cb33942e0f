// The e-mail step's reply record: one confirmed address. Plain value; its JSON mapping is in
// internal/email_verification_models_json.h.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_MODELS_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_MODELS_H_

#include <string>

namespace talvex {

// {"email": text, "isDefault": Boolean}; both keys are required in the reply.
struct VerifiedEmail {
  std::string email;
  bool isDefault = false;
  bool operator==(const VerifiedEmail&) const = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_MODELS_H_
