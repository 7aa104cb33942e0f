// Text conversions shared by the screens of the feature flows.
// Pure functions with no shared state; safe from any thread.
#ifndef TALVEXFRAMEWORK_CORE_HELPERS_TEXT_HELPERS_H_
#define TALVEXFRAMEWORK_CORE_HELPERS_TEXT_HELPERS_H_

#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// `text` with every Arabic-Indic digit (U+0660...U+0669) and Extended Arabic-Indic digit
// (U+06F0...U+06F9) replaced by the ASCII digit of the same value; every other character,
// ASCII digits included, stays as it is. The result has as many characters as `text`, so
// "٠١٢٣" becomes "0123" with its leading zero.
std::string convertedToEnglishDigits(std::string_view text);

// The server's date-and-time text "yyyy-MM-dd'T'HH:mm:ss" (e.g. "1990-07-14T00:00:00") as the
// day shown on screen, "dd-MM-yyyy" ("14-07-1990"); nullopt when `text` is not a valid date of
// exactly that form. Both sides use the Gregorian calendar in UTC with fixed (POSIX) formats,
// so the device's region, calendar or time zone can neither reject the text nor shift its day.
std::optional<std::string> convertedToDisplayDate(std::string_view text);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_HELPERS_TEXT_HELPERS_H_
