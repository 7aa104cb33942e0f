// Header fields of a request or a reply: names compare without regard to case, as HTTP wants,
// and a name is kept in the spelling with which it was first set.
#ifndef PLATFORM_NET_HTTP_HEADER_FIELDS_H_
#define PLATFORM_NET_HTTP_HEADER_FIELDS_H_

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace platform::net {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
      return std::tolower(x) < std::tolower(y);
    });
  }
};

using HTTPHeaderFields = std::map<std::string, std::string, CaseInsensitiveLess>;

}  // namespace platform::net

#endif  // PLATFORM_NET_HTTP_HEADER_FIELDS_H_
