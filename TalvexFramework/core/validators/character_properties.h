// Internal: Unicode properties of user-perceived characters (grapheme clusters),
// as the password rules test them.
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_CHARACTER_PROPERTIES_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_CHARACTER_PROPERTIES_H_

#include <string_view>

namespace talvex::internal {

// Each takes one grapheme cluster in UTF-8. A character is upper case when it is a
// single upper-case code point, or when it is cased and upper-casing leaves it
// unchanged (so "E" + combining acute counts); lower case likewise.
bool isUppercaseCharacter(std::string_view grapheme);
bool isLowercaseCharacter(std::string_view grapheme);
// True when the first code point has a numeric type (decimal digits of any script,
// Arabic-Indic digits included, and other numerals such as fractions).
bool isNumberCharacter(std::string_view grapheme);

// True when the two texts are canonically equivalent (the same text, whether its
// accents are precomposed or combining).
bool canonicallyEqual(std::string_view a, std::string_view b);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_CHARACTER_PROPERTIES_H_
