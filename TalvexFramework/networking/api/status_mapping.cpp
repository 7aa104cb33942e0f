/*
 * Maps a status outside 2xx to a TalvexError subtype, checked in order so 404 and 401 win over the
 * 4xx range; only AuthError and ServerError receive the body text.
 */
#include "TalvexFramework/networking/api/status_mapping.h"

namespace talvex {

std::shared_ptr<const TalvexError> errorForStatusCode(int statusCode, std::string_view data) {
  if (statusCode == 404) return std::make_shared<UnExpectedError>("unExpectedError");
  if (statusCode == 401) return std::make_shared<AuthError>("authErrorMessage", data);
  if (statusCode >= 400 && statusCode <= 499) return std::make_shared<ServerError>("unExpectedError", data);
  if (statusCode >= 500 && statusCode <= 599) return std::make_shared<InternalServerError>("unExpectedError");
  return std::make_shared<UnExpectedError>("unExpectedError");
}

}  // namespace talvex
