#include "TalvexFramework/networking/request/url_request_builder.h"

#include "TalvexFramework/core/state/globales.h"
#include "platform/net/url_components.h"

namespace talvex {

std::optional<platform::net::URLRequest> makeURLRequest(const RequestProtocol& request, std::string_view token,
                                                        const Endpoints& endpoints, std::string_view acceptLanguage) {
  platform::net::URLComponents components;
  components.scheme = endpoints.apiScheme;
  components.host = endpoints.apiHost;
  components.path = endpoints.apiBasePath + request.path();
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
