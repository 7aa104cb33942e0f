// Stand-ins for Foundation's URLResponse and HTTPURLResponse: what came back for a request.
// The session hands them out as std::shared_ptr<const URLResponse>; callers test for an HTTP
// response with dynamic_cast, as the phone's code does with `as? HTTPURLResponse`.
//
// Immutable once made; safe to read from any thread.
#ifndef PLATFORM_NET_URL_RESPONSE_H_
#define PLATFORM_NET_URL_RESPONSE_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/http_header_fields.h"
#include "platform/net/url.h"

namespace platform::net {

class URLResponse {
 public:
  explicit URLResponse(std::optional<URL> url) : url_(std::move(url)) {}
  virtual ~URLResponse() = default;

  // The URL that the reply came from.
  const std::optional<URL>& url() const { return url_; }

 private:
  std::optional<URL> url_;
};

class HTTPURLResponse : public URLResponse {
 public:
  HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headerFields)
      : URLResponse(std::move(url)), statusCode_(statusCode), headerFields_(std::move(headerFields)) {}

  int statusCode() const { return statusCode_; }
  // The reply's header fields. A field that came more than once holds its values joined by ", ".
  const HTTPHeaderFields& allHeaderFields() const { return headerFields_; }
  // The value of a field looked up without regard to case, or nullopt.
  std::optional<std::string> value(std::string_view forHTTPHeaderField) const;

 private:
  int statusCode_;
  HTTPHeaderFields headerFields_;
};

}  // namespace platform::net

#endif  // PLATFORM_NET_URL_RESPONSE_H_
