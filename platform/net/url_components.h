// Stand-in for Foundation's URLComponents and URLQueryItem: builds a URL from its parts.
// Leaves out parsing a URL into components, user and password, fragments and the
// percent-encoded setters.
//
// Plain values; copy freely, use from any thread.
#ifndef PLATFORM_NET_URL_COMPONENTS_H_
#define PLATFORM_NET_URL_COMPONENTS_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/net/url.h"

namespace platform::net {

// One "name=value" pair of a query. An item without a value is written as the bare name.
struct URLQueryItem {
  std::string name;
  std::optional<std::string> value;

  friend bool operator==(const URLQueryItem&, const URLQueryItem&) = default;
};

// The parts are given unencoded; url() percent-encodes them as they travel.
//
// Example:
//   URLComponents c;
//   c.scheme = "http";
//   c.host = "127.0.0.1";
//   c.port = 4800;
//   c.path = "/api/v1/a b";
//   c.queryItems = {{"id", "7"}, {"flag", std::nullopt}};
//   c.url()->absoluteString();  // "http://127.0.0.1:4800/api/v1/a%20b?id=7&flag"
struct URLComponents {
  std::optional<std::string> scheme;
  std::optional<std::string> host;
  std::optional<int> port;
  // Written as given, apart from percent-encoding every character that a path may not hold
  // (the "/" separators stay). Must be empty or begin with "/".
  std::string path;
  // Each name and value is percent-encoded as a query component ("&", "=", "+", "#" and blanks
  // included), so a value can never add an item of its own. nullopt or an empty list: no "?".
  // Escapes are written with lower-case hex digits ("%c3%a9"), which servers read alike.
  std::optional<std::vector<URLQueryItem>> queryItems;

  // The URL made of the parts, or nullopt when they form none: no scheme or no host, a path
  // that does not begin with "/", a port out of 1 to 65535, a host that is not a valid name.
  std::optional<URL> url() const;
};

}  // namespace platform::net

#endif  // PLATFORM_NET_URL_COMPONENTS_H_
