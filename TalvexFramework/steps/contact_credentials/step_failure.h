// How the contact and credential steps show a failed call: a TalvexError as it came, anything
// else (a reply that does not decode) as UnExpectedError "unExpectedError", so that the loader
// never ends without a message.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_STEP_FAILURE_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_STEP_FAILURE_H_

#include <memory>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "platform/foundation/error.h"

namespace talvex {

inline std::shared_ptr<const TalvexError> stepFailure(const platform::ErrorPtr& error) {
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(error)) return failure;
  return std::make_shared<UnExpectedError>("unExpectedError");
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_STEP_FAILURE_H_
