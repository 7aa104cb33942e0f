// The reply step of a request: what the API manager makes of a reply body and its response.
//
//   no HTTP response           TalvexError with an empty message
//   outside 200-299            the error of errorForStatusCode (status_mapping.h), read from the
//                              adapted body, or from the body as it came when it does not adapt
//   a 2xx body that does not adapt   UnExpectedError
//   201, 204, 200 with no body the body {"success":"true"}
//   any other 2xx              the adapted body
//
// Pure: safe from any thread, and callable directly on arbitrary bytes.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_REPLY_STEP_H_
#define TALVEXFRAMEWORK_NETWORKING_API_REPLY_STEP_H_

#include <string_view>

#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "platform/foundation/data.h"
#include "platform/foundation/result.h"
#include "platform/net/url_response.h"

namespace talvex {

// The body to decode, or the error of the reply.
platform::Result<platform::foundation::Data> handleReply(std::string_view data,
                                                         const platform::net::URLResponse* response,
                                                         const ResponseAdapter& responseAdapter);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_REPLY_STEP_H_
