// Stand-in for NSRange over texts: ranges count UTF-16 code units, as the platform's text APIs do,
// while texts are held as UTF-8.
#ifndef PLATFORM_UI_TEXT_RANGE_H_
#define PLATFORM_UI_TEXT_RANGE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {

struct NSRange {
  std::size_t location = 0;
  std::size_t length = 0;
  friend bool operator==(const NSRange&, const NSRange&) = default;
};

// The length of `text` in UTF-16 code units.
std::size_t utf16Length(std::string_view text);

// `text` with the UTF-16 range replaced by `replacement`; nullopt when the range lies outside the
// text or splits a surrogate pair.
std::optional<std::string> replacingCharacters(std::string_view text, NSRange range, std::string_view replacement);

}  // namespace platform::ui

#endif  // PLATFORM_UI_TEXT_RANGE_H_
