// Internal: the date-field pattern behind each DateFormatType.
#ifndef TALVEXFRAMEWORK_CORE_DATE_INTERNAL_DATE_FORMAT_PATTERN_H_
#define TALVEXFRAMEWORK_CORE_DATE_INTERNAL_DATE_FORMAT_PATTERN_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/date/date_format_type.h"

namespace talvex::internal {

// The Unicode date-field pattern of `format`; nullopt for `dotNet`, which has none.
std::optional<std::string> pattern(const DateFormatType& format);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_CORE_DATE_INTERNAL_DATE_FORMAT_PATTERN_H_
