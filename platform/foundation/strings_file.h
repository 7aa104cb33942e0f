// Reader of ".strings" tables, the property-list strings format of localized texts:
//
//   /* A comment */
//   "document_front_screen" = "Front of the card";   // another comment
//   "quote" = "Say \"hi\"\n\U00E9";
//
// Keys and values are quoted texts (or unquoted words of letters, digits and _$+/:.-), and
// every entry ends with ";". An entry of a key alone ("key";) maps the key to itself. Escapes:
// \" \' \\ \n \t \r \a \b \f \v and \UXXXX (four hexadecimal digits, a UTF-16 unit; a pair of
// them makes a character outside the basic plane). Files are UTF-8 (an optional BOM is
// skipped) or UTF-16 with a byte order mark. A later entry with the same key wins.
// Pure functions; safe from any thread.
#ifndef PLATFORM_FOUNDATION_STRINGS_FILE_H_
#define PLATFORM_FOUNDATION_STRINGS_FILE_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// Keys to texts, both UTF-8.
using StringsTable = std::map<std::string, std::string>;

// The table held by `bytes`, or nullopt when they are not a well-formed strings file (bad
// encoding, an unterminated text or comment, a missing "=" or ";", an unknown \U form).
std::optional<StringsTable> parseStrings(std::string_view bytes);

// The largest strings file read: a localization's texts take tens of kilobytes.
inline constexpr std::uintmax_t kMaxStringsFileSize = 4u << 20;

// The table of the file at `path`, or nullopt when it cannot be read, holds more than
// kMaxStringsFileSize bytes or is malformed.
std::optional<StringsTable> readStringsFile(const std::filesystem::path& path);

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_STRINGS_FILE_H_
