// How an HTTP status outside 200 to 299 becomes an error of the family.
//
//   404            UnExpectedError "unExpectedError" (the body is not read)
//   401            AuthError, message read from the body, default "authErrorMessage"
//   other 4xx      ServerError, message read from the body (see ServerError)
//   500 to 599     InternalServerError "unExpectedError" (the body is not read)
//   anything else  UnExpectedError "unExpectedError"
//
// Pure: safe on any thread, and callable directly on arbitrary bytes.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_STATUS_MAPPING_H_
#define TALVEXFRAMEWORK_NETWORKING_API_STATUS_MAPPING_H_

#include <memory>
#include <string_view>

#include "TalvexFramework/networking/errors/talvex_error.h"

namespace talvex {

// The error for `statusCode` (a status outside 200 to 299) with the reply body `data`.
std::shared_ptr<const TalvexError> errorForStatusCode(int statusCode, std::string_view data);

// The body that stands in for a 201, a 204 and an empty 200 reply.
inline constexpr std::string_view kSuccessReplacementBody = R"({"success":"true"})";

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_STATUS_MAPPING_H_
