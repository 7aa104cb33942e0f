// How the compliance steps show a refused call: a ServerError or an AuthError becomes an AuthError
// with the same message (whose popup ends the session); any other failure is shown as the screens
// show failures (shownFailure: a TalvexError unchanged, else "unExpectedError").
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_SESSION_ENDING_FAILURE_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_SESSION_ENDING_FAILURE_H_

#include <memory>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "platform/foundation/error.h"

namespace talvex {

std::shared_ptr<const TalvexError> sessionEndingFailure(const platform::ErrorPtr& failure);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_SESSION_ENDING_FAILURE_H_
