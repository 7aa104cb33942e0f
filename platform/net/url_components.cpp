#include "platform/net/url_components.h"

#include <string>

#include "platform/net/internal/curl_handles.h"

namespace platform::net {
namespace {

// Percent-encodes everything but the unreserved characters, so "&", "=", "+" and "#" in a name
// or a value stay inside it.
std::optional<std::string> escapeQueryComponent(const std::string& text) {
  if (text.empty()) return std::string();
  internal::CurlString escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  if (!escaped) return std::nullopt;
  return std::string(escaped.get());
}

}  // namespace

std::optional<URL> URLComponents::url() const {
  if (!scheme || scheme->empty() || !host || host->empty()) return std::nullopt;
  if (!path.empty() && path.front() != '/') return std::nullopt;
  if (port && (*port < 1 || *port > 65535)) return std::nullopt;

  auto handle = internal::makeUrlHandle();
  if (!handle) return std::nullopt;
  CURLU* h = handle.get();
  if (curl_url_set(h, CURLUPART_SCHEME, scheme->c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;
  if (curl_url_set(h, CURLUPART_HOST, host->c_str(), 0) != CURLUE_OK) return std::nullopt;
  if (port && curl_url_set(h, CURLUPART_PORT, std::to_string(*port).c_str(), 0) != CURLUE_OK) return std::nullopt;
  if (!path.empty() && curl_url_set(h, CURLUPART_PATH, path.c_str(), CURLU_URLENCODE) != CURLUE_OK) {
    return std::nullopt;
  }
  if (queryItems && !queryItems->empty()) {
    std::string query;
    for (const auto& item : *queryItems) {
      auto name = escapeQueryComponent(item.name);
      if (!name) return std::nullopt;
      if (!query.empty()) query += '&';
      query += *name;
      if (item.value) {
        auto value = escapeQueryComponent(*item.value);
        if (!value) return std::nullopt;
        query += '=';
        query += *value;
      }
    }
    if (curl_url_set(h, CURLUPART_QUERY, query.c_str(), 0) != CURLUE_OK) return std::nullopt;
  }
  auto text = internal::urlPart(h, CURLUPART_URL);
  if (!text) return std::nullopt;
  return URL::fromString(*text);
}

}  // namespace platform::net
