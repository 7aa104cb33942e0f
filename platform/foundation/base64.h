// Stand-in for Data.base64EncodedString() and Data(base64Encoded:) over OpenSSL.
// All are pure functions, safe from any thread.
#ifndef PLATFORM_FOUNDATION_BASE64_H_
#define PLATFORM_FOUNDATION_BASE64_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/data.h"

namespace platform::foundation {

// The standard Base64 alphabet with "=" padding and no line breaks.
std::string base64Encoded(std::span<const std::uint8_t> bytes);
std::string base64Encoded(std::string_view bytes);
// Appends the same text to `out`, so a body that carries Base64 text is written in one pass.
void appendBase64Encoded(std::span<const std::uint8_t> bytes, Data& out);

// The decoded bytes, or nullopt when `text` is not padded standard Base64: a length that is no
// multiple of four, a character outside the alphabet (whitespace and line breaks included) or
// padding anywhere but at the end all make the text invalid. The empty text decodes to no bytes.
std::optional<Data> base64Decoded(std::string_view text);

// The same decoding worked out in the text's own buffer, for a text too large to hold twice: the
// bytes are written to its front a piece at a time (never over characters still to be read: three
// bytes for four), and their count returned; nullopt when the text is invalid (the buffer then holds
// what was decoded before the fault was found).
std::optional<std::size_t> base64DecodeInPlace(std::span<char> text);

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_BASE64_H_
