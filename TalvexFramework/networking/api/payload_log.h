// The texts that the log hooks send to the gateway's payload log. Secrets never appear in them:
// the "Authorization" value and every body member whose name holds "secret", "password", "otp",
// "code" or "answer" (in any letter case) read "<redacted>", and a body that is not JSON is
// replaced as a whole.
//
// Pure: safe from any thread.
#ifndef TALVEXFRAMEWORK_NETWORKING_API_PAYLOAD_LOG_H_
#define TALVEXFRAMEWORK_NETWORKING_API_PAYLOAD_LOG_H_

#include <string>
#include <string_view>

#include "platform/net/url_request.h"
#include "platform/net/url_response.h"

namespace talvex {

inline constexpr std::string_view kRedacted = "<redacted>";

// "THE REQUEST\n<rule>\nURL: …\nHEADERS: [\"name\": \"value\", …]\nBODY:\n…\n<rule>".
std::string requestLogText(const platform::net::URLRequest& request);
// "THE Response\n<rule>\nURL: …\nStatus Code: …\nBODY:\n…\n<rule>".
std::string responseLogText(const platform::net::HTTPURLResponse& response, std::string_view body);

// A body for a log text: empty for no body or one that is not UTF-8; JSON with the secret members
// redacted; "<redacted>" for any other text.
std::string redactedBody(std::string_view body);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_API_PAYLOAD_LOG_H_
