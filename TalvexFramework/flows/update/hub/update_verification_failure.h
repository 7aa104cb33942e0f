// How the update flow reports a failed verification: it ends the session, so the failure becomes an
// AuthError with the failure's message, or with the text of "authenticationFailed" when the failure
// is no TalvexError (a reply that does not decode). Every other failure of the flow is shown as it is
// (shownFailure).
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_VERIFICATION_FAILURE_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_VERIFICATION_FAILURE_H_

#include <memory>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "platform/foundation/error.h"

namespace talvex {

std::shared_ptr<const TalvexError> updateVerificationFailure(const platform::ErrorPtr& error);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_VERIFICATION_FAILURE_H_
