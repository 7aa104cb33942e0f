// Internal: the built-in (key, text) pairs of the two tables.
#ifndef TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZATION_TABLES_H_
#define TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZATION_TABLES_H_

#include <span>
#include <string_view>
#include <utility>

namespace talvex::internal {

using TextPair = std::pair<std::string_view, std::string_view>;

// Every key appears once in each table, and both tables hold the same keys.
std::span<const TextPair> arabicTextPairs();
std::span<const TextPair> englishTextPairs();

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_CORE_LOCALIZATION_LOCALIZATION_TABLES_H_
