// Stand-in for NSPredicate(format: "SELF MATCHES %@", pattern): an ICU regular
// expression that must match the whole text.
#ifndef PLATFORM_FOUNDATION_REGEX_H_
#define PLATFORM_FOUNDATION_REGEX_H_

#include <string_view>

namespace platform::foundation {

// True when `pattern` (ICU syntax) matches all of `text` (UTF-8). A pattern that does
// not compile matches nothing. Compiled patterns are cached; safe from any thread.
bool matchesWhole(std::string_view pattern, std::string_view text);

// The same for patterns that come from outside the process: the match may run at most
// `timeLimitSteps` steps of ICU's match engine (about a millisecond each, RegexMatcher's time
// limit); one that runs out of time counts as no match. At most a few hundred such patterns stay
// compiled; older ones are compiled again when they come back.
bool matchesWholeWithin(std::string_view pattern, std::string_view text, int timeLimitSteps);

// Whether `pattern` compiles as an ICU regular expression.
bool isValidPattern(std::string_view pattern);

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_REGEX_H_
