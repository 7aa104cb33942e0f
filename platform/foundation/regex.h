// Stand-in for NSPredicate(format: "SELF MATCHES %@", pattern): an ICU regular
// expression that must match the whole text.
#ifndef PLATFORM_FOUNDATION_REGEX_H_
#define PLATFORM_FOUNDATION_REGEX_H_

#include <string_view>

namespace platform::foundation {

// True when `pattern` (ICU syntax) matches all of `text` (UTF-8). A pattern that does
// not compile matches nothing. Compiled patterns are cached; safe from any thread.
bool matchesWhole(std::string_view pattern, std::string_view text);

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_REGEX_H_
