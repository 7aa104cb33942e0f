/*
 * Parses text with a curl URL handle into a URL that keeps the absolute form, scheme, host,
 * optional port, decoded path and query, leaving "." and ".." segments unresolved.
 * lastPathComponent() then reads the final segment from the stored path.
 */
#include "platform/net/url.h"

#include <charconv>
#include <string>

#include "platform/net/internal/curl_handles.h"

namespace platform::net {

std::optional<URL> URL::fromString(std::string_view text) {
  auto handle = internal::makeUrlHandle();
  // Empty text, or a handle that could not be made, gives no URL.
  if (!handle || text.empty()) return std::nullopt;
  const std::string copy(text);  // curl wants a terminated string
  // The path stays as written: "." and ".." segments are not resolved.
  if (curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS) !=
      CURLUE_OK) {
    return std::nullopt;
  }
  auto absolute = internal::urlPart(handle.get(), CURLUPART_URL);
  auto scheme = internal::urlPart(handle.get(), CURLUPART_SCHEME);
  auto host = internal::urlPart(handle.get(), CURLUPART_HOST);
  if (!absolute || !scheme || !host || host->empty()) return std::nullopt;

  URL url;
  url.absoluteString_ = std::move(*absolute);
  url.scheme_ = std::move(*scheme);
  url.host_ = std::move(*host);
  if (auto port = internal::urlPart(handle.get(), CURLUPART_PORT)) {
    int value = 0;
    auto [end, ec] = std::from_chars(port->data(), port->data() + port->size(), value);
    // The whole port must read as an int: "8080" gives 8080, and anything left over refuses the
    // URL.
    if (ec != std::errc() || end != port->data() + port->size()) return std::nullopt;
    url.port_ = value;
  }
  // A missing or empty path becomes "/".
  url.path_ = internal::urlPart(handle.get(), CURLUPART_PATH, CURLU_URLDECODE).value_or("/");
  // push_back, not `= "/"`: GCC 12 reports a false -Wrestrict for that assignment here.
  if (url.path_.empty()) url.path_.push_back('/');
  url.query_ = internal::urlPart(handle.get(), CURLUPART_QUERY);
  return url;
}

std::string URL::lastPathComponent() const {
  std::string_view path = path_;
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return "/";
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace platform::net
