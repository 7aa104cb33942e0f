// Internal: the process-wide cache of date formatters behind the format and parse operations.
//
// One formatter per distinct (pattern, zone, locale) or (date style, time style, relative,
// zone, locale); pattern and style formatters never share an entry. Entries are added, never
// removed. The map is guarded by a lock; an ICU formatter is not safe for concurrent use, so
// each entry carries its own lock, which `withFormatter` holds while the caller uses it.
#ifndef TALVEXFRAMEWORK_CORE_DATE_INTERNAL_FORMATTER_CACHE_H_
#define TALVEXFRAMEWORK_CORE_DATE_INTERNAL_FORMATTER_CACHE_H_

#include <functional>
#include <string>

#include <unicode/datefmt.h>

#include "TalvexFramework/core/date/date.h"

namespace talvex::internal {

using FormatterUse = std::function<void(icu::DateFormat& formatter)>;

// Runs `use` with the cached pattern formatter (lenient parsing), creating it when missing.
// Returns the identity of the entry (the same for the same key), or null when ICU refused
// the pattern or locale, in which case `use` is not run.
const void* withFormatter(const std::string& pattern, const TimeZone& zone, const Locale& locale,
                          const FormatterUse& use);

// The same for a style formatter.
const void* withFormatter(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle, bool isRelative,
                          const TimeZone& zone, const Locale& locale, const FormatterUse& use);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_CORE_DATE_INTERNAL_FORMATTER_CACHE_H_
