// Unicode services over ICU: the character counts of Swift strings (extended
// grapheme clusters) and the code-point properties that validators test.
#ifndef PLATFORM_FOUNDATION_UNICODE_H_
#define PLATFORM_FOUNDATION_UNICODE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

// The number of extended grapheme clusters of a UTF-8 text (Swift's String.count).
std::size_t graphemeCount(std::string_view utf8);

// The text split into its extended grapheme clusters, each as UTF-8 (Swift's Array(string)).
std::vector<std::string> graphemes(std::string_view utf8);

// The leading part of a UTF-8 text that holds its first `count` extended grapheme clusters (the
// whole text when it holds no more), read without converting the rest.
std::string_view graphemePrefix(std::string_view utf8, std::size_t count);

// The code points of a UTF-8 text (Swift's unicodeScalars); ill-formed bytes become U+FFFD.
std::u32string codePoints(std::string_view utf8);
std::string toUtf8(std::u32string_view codePoints);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// True for a numeric character: a digit of any script, a letter number or another numeral (general
// categories Nd, Nl, No).
bool isNumeric(char32_t codePoint);

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_UNICODE_H_
