/*
 * Builds both result models through their private constructors, moving each argument in.
 * TalvexErrorModel names makeErrorModel as its friend, so the host cannot build one itself.
 */
#include "TalvexFramework/core/config/talvex_error_model.h"
#include "TalvexFramework/core/config/talvex_success_model.h"

namespace talvex::internal {

TalvexSuccessModel makeSuccessModel(std::optional<std::string> documentNumber, std::optional<std::string> applicantId) {
  return TalvexSuccessModel(std::move(documentNumber), std::move(applicantId));
}

TalvexErrorModel makeErrorModel(std::string errorMessage, std::optional<std::string> applicantId) {
  return TalvexErrorModel(std::move(errorMessage), std::move(applicantId));
}

}  // namespace talvex::internal
