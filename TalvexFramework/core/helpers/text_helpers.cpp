#include "TalvexFramework/core/helpers/text_helpers.h"

#include <memory>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "platform/foundation/unicode.h"

namespace talvex {
namespace {

// The ASCII digit for a one-code-point character of the digit table, or 0.
char asciiDigit(char32_t c) {
  if (c >= U'\u0660' && c <= U'\u0669') return static_cast<char>('0' + (c - U'\u0660'));
  if (c >= U'\u06F0' && c <= U'\u06F9') return static_cast<char>('0' + (c - U'\u06F0'));
  return 0;
}

// A formatter for `pattern` with the POSIX locale, the Gregorian calendar and UTC, strict.
std::unique_ptr<icu::SimpleDateFormat> fixedFormatter(const char16_t* pattern) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale posix("en_US_POSIX");
  auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern), posix, status);
  if (U_FAILURE(status)) return nullptr;
  auto* calendar = new icu::GregorianCalendar(icu::TimeZone::getGMT()->clone(), posix, status);
  if (U_FAILURE(status)) {
    delete calendar;
    return nullptr;
  }
  formatter->adoptCalendar(calendar);
  formatter->setTimeZone(*icu::TimeZone::getGMT());
  formatter->setLenient(false);
  return formatter;
}

}  // namespace

std::string convertedToEnglishDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Characters are grapheme clusters: a digit carrying a combining mark is another character
  // and stays as it is.
  for (const std::string& character : platform::foundation::graphemes(text)) {
    std::u32string points = platform::foundation::codePoints(character);
    char digit = points.size() == 1 ? asciiDigit(points[0]) : 0;
    if (digit != 0) {
      out.push_back(digit);
    } else {
      out += character;
    }
  }
  return out;
}

std::optional<std::string> convertedToDisplayDate(std::string_view text) {
  auto parser = fixedFormatter(u"yyyy-MM-dd'T'HH:mm:ss");
  auto printer = fixedFormatter(u"dd-MM-yyyy");
  if (!parser || !printer || !platform::foundation::isValidUtf8(text)) return std::nullopt;
  icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition position(0);
  UDate date = parser->parse(input, position);
  // The whole text must be the date, as the platform's formatter requires.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  icu::UnicodeString shown;
  printer->format(date, shown);
  std::string out;
  shown.toUTF8String(out);
  return out;
}

}  // namespace talvex
