// Stand-in for Foundation's URLRequest: what to send (URL, method, header fields, body) and
// how long the request may stay idle. Leaves out cache policies, cookies, body streams and
// the network service types.
//
// A plain value; copy freely, use from any thread.
#ifndef PLATFORM_NET_URL_REQUEST_H_
#define PLATFORM_NET_URL_REQUEST_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_header_fields.h"
#include "platform/net/url.h"

namespace platform::net {

// Seconds, like the platform's TimeInterval.
using TimeInterval = double;

class URLRequest {
 public:
  // A "GET" request with no header fields, no body and the default time-out of 60 seconds.
  explicit URLRequest(URL url, TimeInterval timeoutInterval = 60.0)
      : url(std::move(url)), timeoutInterval(timeoutInterval) {}

  // Always set by the constructor; optional because callers may clear it, as on the phone.
  std::optional<URL> url;
  // Sent as given ("GET", "POST", "PUT", "DELETE", "HEAD", ...).
  std::string httpMethod = "GET";
  // Sent in addition to "Host" and the body's length. Nothing else is added: a request with a
  // body and no "Content-Type" travels without one.
  HTTPHeaderFields allHTTPHeaderFields;
  std::optional<std::vector<std::uint8_t>> httpBody;
  // The longest time the request may wait for the next bytes to arrive (or to leave), counted
  // from the start. The session uses the shorter of this and its own request time-out.
  TimeInterval timeoutInterval;

  // Sets a field, replacing any field of the same name in whatever case.
  void setValue(std::string value, std::string_view forHTTPHeaderField);
  // The value of a field looked up without regard to case, or nullopt.
  std::optional<std::string> value(std::string_view forHTTPHeaderField) const;
};

}  // namespace platform::net

#endif  // PLATFORM_NET_URL_REQUEST_H_
