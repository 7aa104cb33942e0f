// Stand-in for Data.base64EncodedString() and Data(base64Encoded:) over OpenSSL.
// Both are pure functions, safe from any thread.
#ifndef PLATFORM_FOUNDATION_BASE64_H_
#define PLATFORM_FOUNDATION_BASE64_H_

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

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_BASE64_H_
