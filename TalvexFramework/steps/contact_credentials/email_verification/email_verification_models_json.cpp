/*
 * Fills a VerifiedEmail from one JSON object, reading both "email" and "isDefault" through
 * wire::required instead of falling back to defaults.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/internal/email_verification_models_json.h"

#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

namespace wire = platform::foundation::wire;

void from_json(const nlohmann::json& j, VerifiedEmail& model) {
  model.email = wire::required<std::string>(j, "email");
  model.isDefault = wire::required<bool>(j, "isDefault");
}

}  // namespace talvex
