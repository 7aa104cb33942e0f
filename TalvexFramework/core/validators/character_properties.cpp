/*
 * Implements the grapheme tests with ICU: each converts the UTF-8 text to a UnicodeString, tries
 * the code-point property when there is a single code point, then falls back to comparing
 * root-locale case mappings.
 */
#include "TalvexFramework/core/validators/character_properties.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace talvex::internal {
namespace {

icu::UnicodeString fromUtf8(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

bool isSingleCodePoint(const icu::UnicodeString& s) { return s.countChar32() == 1; }

bool isUppercased(const icu::UnicodeString& s) {
  icu::UnicodeString upper(s);
  return upper.toUpper(icu::Locale::getRoot()) == s;
}

bool isLowercased(const icu::UnicodeString& s) {
  icu::UnicodeString lower(s);
  return lower.toLower(icu::Locale::getRoot()) == s;
}

// Cased when the lone code point has the Cased property, or when upper- or lower-casing changes
// the text; a digit such as "1" is unchanged by both, so it is not cased.
bool isCased(const icu::UnicodeString& s) {
  if (isSingleCodePoint(s) && u_hasBinaryProperty(s.char32At(0), UCHAR_CASED)) return true;
  return !isUppercased(s) || !isLowercased(s);
}

}  // namespace

bool isUppercaseCharacter(std::string_view grapheme) {
  const icu::UnicodeString s = fromUtf8(grapheme);
  if (s.isEmpty()) return false;
  if (isSingleCodePoint(s) && u_hasBinaryProperty(s.char32At(0), UCHAR_UPPERCASE)) return true;
  // "E" plus a combining acute is two code points, so it reaches this test: upper-casing leaves it
  // unchanged and lower-casing changes it, so it counts as upper case.
  return isUppercased(s) && isCased(s);
}

bool isLowercaseCharacter(std::string_view grapheme) {
  const icu::UnicodeString s = fromUtf8(grapheme);
  if (s.isEmpty()) return false;
  if (isSingleCodePoint(s) && u_hasBinaryProperty(s.char32At(0), UCHAR_LOWERCASE)) return true;
  return isLowercased(s) && isCased(s);
}

bool isNumberCharacter(std::string_view grapheme) {
  const icu::UnicodeString s = fromUtf8(grapheme);
  if (s.isEmpty()) return false;
  // Only the first code point is checked, so a digit followed by combining marks still counts.
  return u_getIntPropertyValue(s.char32At(0), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
  // Byte-equal texts skip normalization; otherwise both are converted to NFD, and any ICU failure
  // makes them unequal.
  if (a == b) return true;
  const icu::UnicodeString ua = fromUtf8(a);
  const icu::UnicodeString ub = fromUtf8(b);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return false;
  const icu::UnicodeString na = nfd->normalize(ua, status);
  const icu::UnicodeString nb = nfd->normalize(ub, status);
  return U_SUCCESS(status) && na == nb;
}

}  // namespace talvex::internal
