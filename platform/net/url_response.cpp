/*
 * Looks up one reply header field, returning a copy of its value or nullopt when absent.
 */
#include "platform/net/url_response.h"

namespace platform::net {

std::optional<std::string> HTTPURLResponse::value(std::string_view forHTTPHeaderField) const {
  auto it = headerFields_.find(forHTTPHeaderField);
  if (it == headerFields_.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform::net
