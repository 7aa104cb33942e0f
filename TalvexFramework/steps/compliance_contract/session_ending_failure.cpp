/*
 * Maps a platform failure to the error the compliance steps show, turning a ServerError or an
 * AuthError into an AuthError with the same message.
 */
#include "TalvexFramework/steps/compliance_contract/session_ending_failure.h"

#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

std::shared_ptr<const TalvexError> sessionEndingFailure(const platform::ErrorPtr& failure) {
  auto shown = shownFailure(failure);
  if (std::dynamic_pointer_cast<const ServerError>(shown) || std::dynamic_pointer_cast<const AuthError>(shown))
    return std::make_shared<const AuthError>(shown->message());
  return shown;
}

}  // namespace talvex
