/*
 * Builds a platform URL request from a request description. It first rejects paths with dot
 * segments, then assembles the URL from the endpoint parts, the description's path and its query
 * items. It then sets the method, the description's headers, the token and the language header.
 * The two-argument overload reads environment and language in one Globales call and hands them to
 * the four-argument one.
 */
#include "TalvexFramework/networking/request/url_request_builder.h"

#include "TalvexFramework/core/state/globales.h"
#include "platform/net/url_components.h"

namespace talvex {

namespace {

// A "." or ".." segment would lead the request out of the place its path names.
bool hasDotSegment(std::string_view path) {
  // Walks the path one '/'-separated segment at a time, and a leading slash gives a harmless empty
  // first segment. Example: "/a/../b" yields "", "a", ".." and returns true at the third.
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (segment == "." || segment == "..") return true;
    // The last segment has been checked. Without this break, remove_prefix(npos + 1) would wrap to
    // remove_prefix(0) and the loop would never end.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return false;
}

}  // namespace

std::optional<platform::net::URLRequest> makeURLRequest(const RequestProtocol& request, std::string_view token,
                                                        const Endpoints& endpoints, std::string_view acceptLanguage) {
  const std::string path = request.path();
  if (hasDotSegment(path)) return std::nullopt;
  platform::net::URLComponents components;
  components.scheme = endpoints.apiScheme;
  components.host = endpoints.apiHost;
  // No separator is added or removed between the two parts. For example, base "/api" and path
  // "/Auth/LogPayload" give "/api/Auth/LogPayload".
  components.path = endpoints.apiBasePath + path;
  components.port = endpoints.apiPort;
  QueryItems query = request.queryItems();
  if (!query.empty()) {
    std::vector<platform::net::URLQueryItem> items;
    for (auto& [name, value] : query) items.push_back({name, value});
    components.queryItems = std::move(items);
  }
  std::optional<platform::net::URL> url = components.url();
  if (!url) return std::nullopt;

  platform::net::URLRequest built(std::move(*url), kRequestTimeoutSeconds);
  built.httpMethod = request.isPost() ? "POST" : "GET";
  for (auto& [name, value] : request.headers()) built.setValue(value, name);
  if (request.needsAuthorization()) built.setValue(std::string(token), "Authorization");
  built.setValue(std::string(acceptLanguage), "Accept-Language");
  return built;
}

std::optional<platform::net::URLRequest> makeURLRequest(const RequestProtocol& request, std::string_view token) {
  // One read of the record, so the server and the language come from the same entry call.
  const Globales::RequestFields fields = Globales::shared().requireRequestFields();
  return makeURLRequest(request, token, Endpoints::forEnvironment(fields.environment, ServerHosts::fromSettings()),
                        acceptLanguage(fields.language));
}

}  // namespace talvex
