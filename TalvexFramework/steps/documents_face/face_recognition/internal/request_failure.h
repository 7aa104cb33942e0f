// What a face screen shows for a failed request (internal): a TalvexError as it came, any other
// failure (a reply that does not decode) as UnExpectedError "unExpectedError", so that the
// applicant always gets a message.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_INTERNAL_REQUEST_FAILURE_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_INTERNAL_REQUEST_FAILURE_H_

#include <memory>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "platform/foundation/error.h"

namespace talvex::internal {

inline std::shared_ptr<const TalvexError> shownFailure(const platform::ErrorPtr& error) {
  if (auto talvexError = std::dynamic_pointer_cast<const TalvexError>(error)) return talvexError;
  return std::make_shared<const UnExpectedError>("unExpectedError");
}

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_INTERNAL_REQUEST_FAILURE_H_
