/*
 * UUIDs are drawn from OpenSSL's RAND_bytes, which fills all 16 bytes before the version-4 and
 * variant bits are forced. The bytes convert to and from the 36-character grouped hexadecimal
 * text, with one byte as two digits. fromString accepts any hexadecimal digits and does not check
 * the version or variant bits.
 */
#include "platform/foundation/uuid.h"

#include <cstdio>
#include <cstdlib>

#include <openssl/rand.h>

namespace platform::foundation {

UUID::UUID() {
  if (RAND_bytes(bytes_.data(), static_cast<int>(bytes_.size())) != 1) {
    // Without a working random source no identifier can be trusted to be unique.
    std::fputs("UUID: the system random source failed\n", stdout);
    std::abort();
  }
  // The high nibble becomes 4: 0xFF becomes 0x4F.
  bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);
  // The top two bits become 10: 0xFF becomes 0xBF.
  bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);
}

std::string UUID::uuidString() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    // Dashes go before bytes 4, 6, 8 and 10, which gives the 8-4-4-4-12 groups.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes_[i] >> 4]);
    text.push_back(kDigits[bytes_[i] & 0x0F]);
  }
  return text;
}

std::optional<UUID> UUID::fromString(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  // The default constructor draws random bytes, but all 16 are overwritten below, because 36
  // characters minus 4 dashes leaves exactly 32 digits.
  UUID value;
  std::size_t byte = 0;
  for (std::size_t i = 0; i < text.size();) {
    // These are the text positions of the dashes. Every group has an even length, so the `i + 1`
    // read below stays inside the text.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    value.bytes_[byte++] = static_cast<std::uint8_t>(high << 4 | low);
    i += 2;
  }
  return value;
}

}  // namespace platform::foundation
