/*
 * Sets and reads a request's header fields.
 */
#include "platform/net/url_request.h"

namespace platform::net {

void URLRequest::setValue(std::string value, std::string_view forHTTPHeaderField) {
  // A field that is found keeps its stored name and gets only the new value; otherwise a copy of
  // the name is added with it.
  auto it = allHTTPHeaderFields.find(forHTTPHeaderField);
  if (it != allHTTPHeaderFields.end()) {
    it->second = std::move(value);
  } else {
    allHTTPHeaderFields.emplace(std::string(forHTTPHeaderField), std::move(value));
  }
}

std::optional<std::string> URLRequest::value(std::string_view forHTTPHeaderField) const {
  auto it = allHTTPHeaderFields.find(forHTTPHeaderField);
  if (it == allHTTPHeaderFields.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform::net
