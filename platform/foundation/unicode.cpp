/*
 * Grapheme work runs on ICU's root-locale character break iterator, while code-point work uses
 * ICU's UTF-8 macros directly on the bytes. forEachGrapheme converts the text to a UTF-16
 * UnicodeString and calls its callback once per cluster with that string's offsets, so
 * graphemeCount and graphemes share one walk. graphemePrefix instead reads the UTF-8 in place
 * through a UText, so its boundaries can cut the original view without converting back. codePoints
 * and toUtf8 turn ill-formed input into U+FFFD, while isValidUtf8 reports it.
 */
#include "platform/foundation/unicode.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace platform::foundation {
namespace {

template <typename F>
void forEachGrapheme(std::string_view utf8, F&& f) {
  // Empty text makes no callbacks, so the count is 0 and the list is empty.
  if (utf8.empty()) return;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // If the iterator cannot be made, the callback is never called, and callers see the same result
  // as for empty text.
  if (U_FAILURE(status)) return;
  it->setText(text);
  int32_t start = it->first();
  // Each pair of neighbouring boundaries is one cluster, in UTF-16 units of `text` rather than
  // bytes: "e" followed by U+0301 gives one call with (0, 2).
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
    f(text, start, end);
  }
}

}  // namespace

std::size_t graphemeCount(std::string_view utf8) {
  std::size_t n = 0;
  forEachGrapheme(utf8, [&](const icu::UnicodeString&, int32_t, int32_t) { ++n; });
  return n;
}

std::vector<std::string> graphemes(std::string_view utf8) {
  std::vector<std::string> out;
  forEachGrapheme(utf8, [&](const icu::UnicodeString& text, int32_t start, int32_t end) {
    std::string piece;
    // The temporary substring aliases `text`, and toUTF8String appends that cluster's bytes to the
    // empty `piece`.
    text.tempSubStringBetween(start, end).toUTF8String(piece);
    out.push_back(std::move(piece));
  });
  return out;
}

std::string_view graphemePrefix(std::string_view utf8, std::size_t count) {
  if (utf8.empty()) return utf8;
  // Read in place: the break iterator's boundaries over a UTF-8 text are its byte offsets.
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalUTextPointer text(utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status));
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // On an ICU failure the whole text is returned, the same answer as for a text with too few
  // clusters.
  if (U_FAILURE(status)) return utf8;
  it->setText(text.getAlias(), status);
  if (U_FAILURE(status)) return utf8;
  int32_t end = it->first();
  // A count of 0 leaves `end` at first(), which is 0, so the prefix is empty.
  for (std::size_t i = 0; i < count; ++i) {
    const int32_t next = it->next();
    // The text runs out before `count` clusters, so all of it is the prefix.
    if (next == icu::BreakIterator::DONE) return utf8;
    end = next;
  }
  return utf8.substr(0, static_cast<std::size_t>(end));
}

std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  // Each code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  int32_t length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // The macro advances `i` past one sequence, whether it is well-formed or not, so the loop
    // always ends.
    U8_NEXT_OR_FFFD(s, i, length, c);
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

std::string toUtf8(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t c : cps) {
    uint8_t buf[U8_MAX_LENGTH];
    int32_t n = 0;
    UBool error = false;
    // U8_APPEND flags surrogates and values above U+10FFFF, and those are written as U+FFFD, which
    // takes 3 bytes, after `n` is reset to 0.
    U8_APPEND(buf, n, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    if (error) {
      U8_APPEND_UNSAFE(buf, n = 0, 0xFFFD);
    }
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  int32_t length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // U8_NEXT yields a negative value for an ill-formed or truncated sequence.
    if (c < 0) return false;
  }
  return true;
}

bool isNumeric(char32_t codePoint) {
  switch (u_charType(static_cast<UChar32>(codePoint))) {
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
      return true;
    default:
      return false;
  }
}

}  // namespace platform::foundation
