/*
 * Turns a failed verification into an AuthError. A TalvexError keeps its message; any other
 * failure gets the authenticationFailed text.
 */
#include "TalvexFramework/flows/update/hub/update_verification_failure.h"

#include "TalvexFramework/core/localization/text_constants.h"

namespace talvex {

std::shared_ptr<const TalvexError> updateVerificationFailure(const platform::ErrorPtr& error) {
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(error)) {
    return std::make_shared<AuthError>(failure->message());
  }
  return std::make_shared<AuthError>(texts::authenticationFailed());
}

}  // namespace talvex
