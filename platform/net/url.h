// Stand-in for Foundation's URL, limited to absolute URLs of a scheme with a host (http, https).
// Leaves out file URLs, relative URLs, resource values and bookmarks.
//
// A URL is an immutable value; it may be copied and read on any thread.
#ifndef PLATFORM_NET_URL_H_
#define PLATFORM_NET_URL_H_

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

class URL {
 public:
  // Parses an absolute URL such as "http://127.0.0.1:4800/api/v1/x?a=1".
  // Returns nullopt when `text` is not a well-formed absolute URL (no scheme, no host, a blank
  // or other character that a URL must not hold unencoded, a port out of range).
  static std::optional<URL> fromString(std::string_view text);

  // The whole URL in its normalised form: scheme and host in lower case, the path and the
  // query percent-encoded as they travel.
  const std::string& absoluteString() const { return absoluteString_; }
  const std::string& scheme() const { return scheme_; }
  const std::string& host() const { return host_; }
  // The port written in the URL; nullopt when the URL relies on its scheme's default.
  std::optional<int> port() const { return port_; }
  // The path with its percent-escapes decoded; "/" when the URL has none.
  const std::string& path() const { return path_; }
  // The query as it travels (percent-encoded), without the "?"; nullopt when there is none.
  const std::optional<std::string>& query() const { return query_; }
  // The last segment of the decoded path ("GetStepsConfiguration" for ".../GetStepsConfiguration");
  // "/" for the root path.
  std::string lastPathComponent() const;

  friend bool operator==(const URL& a, const URL& b) { return a.absoluteString_ == b.absoluteString_; }

 private:
  URL() = default;

  std::string absoluteString_;
  std::string scheme_;
  std::string host_;
  std::optional<int> port_;
  std::string path_;
  std::optional<std::string> query_;
};

}  // namespace platform::net

#endif  // PLATFORM_NET_URL_H_
