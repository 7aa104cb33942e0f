// JSON mapping of the verified e-mail record (internal; .cpp files only). A missing "email" or
// "isDefault", or one of another type, throws nlohmann::json::exception.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_INTERNAL_EMAIL_VERIFICATION_MODELS_JSON_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_INTERNAL_EMAIL_VERIFICATION_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_models.h"

namespace talvex {

void from_json(const nlohmann::json& j, VerifiedEmail& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_INTERNAL_EMAIL_VERIFICATION_MODELS_JSON_H_
