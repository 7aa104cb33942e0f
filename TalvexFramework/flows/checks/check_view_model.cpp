/*
 * Turns every check failure into an AuthError. For example, a TalvexError with message "x" gives
 * AuthError("x").
 */
#include "TalvexFramework/flows/checks/check_view_model.h"

#include "TalvexFramework/core/localization/text_constants.h"

namespace talvex {

std::shared_ptr<const TalvexError> authenticationFailure(const platform::ErrorPtr& error) {
  // dynamic_pointer_cast gives null for a null error or for any other error type, and both of
  // those fall through to the fixed text.
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(error)) {
    return std::make_shared<AuthError>(failure->message());
  }
  return std::make_shared<AuthError>(texts::authenticationFailed());
}

}  // namespace talvex
