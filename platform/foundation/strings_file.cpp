/*
 * Reads a strings file into a table of UTF-8 keys and values: the bytes are first decoded to
 * UTF-16 (UTF-16 when a byte order mark leads, UTF-8 otherwise, failing on any malformed
 * sequence), then a Parser walks the text as a run of `key = value;` or `key;` entries with spaces
 * and comments between tokens. A key seen twice keeps its last value. Any failure at either stage,
 * or a file past kMaxStringsFileSize, yields nullopt.
 */
#include "platform/foundation/strings_file.h"

#include <memory>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>

#include "platform/foundation/file_manager.h"

namespace platform::foundation {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// The file's text as UTF-16 units, or nullopt on an encoding error. A UTF-16 file must start
// with a byte order mark; anything else is read as UTF-8.
std::optional<icu::UnicodeString> decode(std::string_view bytes) {
  // FF FE marks little-endian and FE FF big-endian; the "UTF-16" converter uses the mark to pick
  // the byte order.
  bool utf16 =
      bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(utf16 ? "UTF-16" : "UTF-8", &status));
  if (U_FAILURE(status)) return std::nullopt;
  // With the stop callback an invalid byte sequence fails the conversion instead of being
  // replaced.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  icu::UnicodeString text;
  // No input byte gives more than one UTF-16 unit, so the byte count plus one leaves room for the
  // text and its terminator.
  int32_t capacity = static_cast<int32_t>(bytes.size()) + 1;
  UChar* buffer = text.getBuffer(capacity);
  int32_t length =
      ucnv_toUChars(converter.get(), buffer, capacity, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  // The buffer must be released before the string is used again; a failed conversion leaves it
  // empty.
  text.releaseBuffer(U_SUCCESS(status) ? length : 0);
  if (U_FAILURE(status)) return std::nullopt;
  // A UTF-8 file may lead with a mark too; a leading U+FEFF is dropped whichever encoding was
  // read.
  if (text.length() > 0 && text.charAt(0) == 0xFEFF) text.remove(0, 1);
  return text;
}

class Parser {
 public:
  explicit Parser(const icu::UnicodeString& text) : text_(text) {}

  std::optional<StringsTable> parse() {
    StringsTable table;
    // The text may end only between entries; an unterminated block comment makes
    // skipSpaceAndComments false and the loop falls through to nullopt.
    while (skipSpaceAndComments()) {
      if (atEnd()) return table;
      auto key = readText();
      if (!key || !skipSpaceAndComments() || atEnd()) return std::nullopt;
      // A key with no "=" maps to itself: `"Done";` gives "Done" to "Done".
      icu::UnicodeString value = *key;
      if (peek() == u'=') {
        ++pos_;
        if (!skipSpaceAndComments() || atEnd()) return std::nullopt;
        auto read = readText();
        if (!read || !skipSpaceAndComments() || atEnd()) return std::nullopt;
        value = *read;
      }
      if (peek() != u';') return std::nullopt;
      ++pos_;
      std::string k, v;
      key->toUTF8String(k);
      value.toUTF8String(v);
      // A later entry with the same key replaces the earlier one.
      table.insert_or_assign(std::move(k), std::move(v));
    }
    return std::nullopt;
  }

 private:
  bool atEnd() const { return pos_ >= text_.length(); }
  char16_t peek(int32_t ahead = 0) const { return pos_ + ahead < text_.length() ? text_.charAt(pos_ + ahead) : u'\0'; }

  // False on an unterminated block comment.
  bool skipSpaceAndComments() {
    while (!atEnd()) {
      char16_t c = peek();
      if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
        ++pos_;
      } else if (c == u'/' && peek(1) == u'*') {
        int32_t end = text_.indexOf(u"*/", 2, pos_ + 2);
        if (end < 0) return false;
        pos_ = end + 2;
      } else if (c == u'/' && peek(1) == u'/') {
        while (!atEnd() && peek() != u'\n' && peek() != u'\r') ++pos_;
      } else {
        break;
      }
    }
    return true;
  }

  static bool isWordUnit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$' ||
           c == u'+' || c == u'/' || c == u':' || c == u'.' || c == u'-';
  }

  static int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  }

  std::optional<icu::UnicodeString> readText() {
    icu::UnicodeString out;
    // An unquoted token is a run of word units; an empty run, as at a stray "=" or ";", fails the
    // parse.
    if (peek() != u'"') {
      while (!atEnd() && isWordUnit(peek())) out.append(text_.charAt(pos_++));
      if (out.isEmpty()) return std::nullopt;
      return out;
    }
    ++pos_;
    while (!atEnd()) {
      char16_t c = text_.charAt(pos_++);
      if (c == u'"') return out;
      if (c != u'\\') {
        out.append(c);
        continue;
      }
      if (atEnd()) return std::nullopt;
      char16_t e = text_.charAt(pos_++);
      switch (e) {
        case u'n':
          out.append(u'\n');
          break;
        case u't':
          out.append(u'\t');
          break;
        case u'r':
          out.append(u'\r');
          break;
        case u'a':
          out.append(u'\a');
          break;
        case u'b':
          out.append(u'\b');
          break;
        case u'f':
          out.append(u'\f');
          break;
        case u'v':
          out.append(u'\v');
          break;
        case u'U':
        case u'u': {
          int unit = 0;
          for (int i = 0; i < 4; ++i) {
            int digit = hexValue(peek());
            if (digit < 0) return std::nullopt;
            unit = unit * 16 + digit;
            ++pos_;
          }
          out.append(static_cast<char16_t>(unit));
          break;
        }
        default:
          out.append(e);
          break;  // \" \' \\ and any other character stand for themselves
      }
    }
    // The closing quote never came.
    return std::nullopt;
  }

  const icu::UnicodeString& text_;
  int32_t pos_ = 0;
};

}  // namespace

std::optional<StringsTable> parseStrings(std::string_view bytes) {
  auto text = decode(bytes);
  if (!text) return std::nullopt;
  return Parser(*text).parse();
}

std::optional<StringsTable> readStringsFile(const std::filesystem::path& path) {
  // The read stops past the maximum, so an oversized file fails before any parsing.
  auto bytes = FileManager::contents(path, kMaxStringsFileSize);
  if (!bytes) return std::nullopt;
  return parseStrings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace platform::foundation
