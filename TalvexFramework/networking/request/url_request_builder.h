// Turns a request description and the session token into an HTTP request: URL, method, a
// time-out of 60 seconds, and the "Authorization" and "Accept-Language" headers. The body and
// its content headers are the body adapter's (adapters/request_adapter.h).
//
// Thread contract: pure apart from reading the current record in Globales; safe from any thread.
#ifndef TALVEXFRAMEWORK_NETWORKING_REQUEST_URL_REQUEST_BUILDER_H_
#define TALVEXFRAMEWORK_NETWORKING_REQUEST_URL_REQUEST_BUILDER_H_

#include <optional>
#include <string>
#include <string_view>

#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexFramework/networking/request/request_protocol.h"
#include "platform/net/url_request.h"

namespace talvex {

inline constexpr double kRequestTimeoutSeconds = 60.0;

// The request for `request` against `endpoints`, with `acceptLanguage` as the "Accept-Language"
// value. The URL is the scheme, host and port of the endpoints, the base path followed directly
// by the description's path, and its query items (no "?" when there are none). The description's
// headers come first; "Authorization" (the token text unchanged, empty included, only when the
// description needs it) and "Accept-Language" replace fields of the same name. Nullopt when no
// URL can be formed, or when a segment of the description's path is "." or ".." (paths travel
// as built and are never resolved, so such a segment could leave the base path).
std::optional<platform::net::URLRequest> makeURLRequest(const RequestProtocol& request, std::string_view token,
                                                        const Endpoints& endpoints, std::string_view acceptLanguage);

// The same against the current endpoints and language of the record stored in Globales.
std::optional<platform::net::URLRequest> makeURLRequest(const RequestProtocol& request, std::string_view token);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_REQUEST_URL_REQUEST_BUILDER_H_
