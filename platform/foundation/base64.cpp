#include "platform/foundation/base64.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <openssl/evp.h>

namespace platform::foundation {
namespace {

// EVP_EncodeBlock and EVP_DecodeBlock take an int length: bytes are encoded and characters decoded
// in pieces of these (whole groups of three bytes and of four characters).
constexpr std::size_t kEncodedPiece = std::size_t{3} << 20;
constexpr std::size_t kDecodedPiece = std::size_t{64} << 10;

bool isAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

void encodeInto(std::span<const std::uint8_t> bytes, std::uint8_t* out) {
  for (std::size_t at = 0; at < bytes.size(); at += kEncodedPiece) {
    const std::size_t length = std::min(kEncodedPiece, bytes.size() - at);
    EVP_EncodeBlock(out + at / 3 * 4, bytes.data() + at, static_cast<int>(length));
  }
}

std::size_t encodedLength(std::size_t bytes) { return 4 * ((bytes + 2) / 3); }

// Decodes `size` characters of `text` to `out`, which may be the text's own buffer: each piece is
// decoded aside and copied to where the bytes before it end, behind the characters still to be read.
std::optional<std::size_t> decodeInto(const char* text, std::size_t size, std::uint8_t* out) {
  if (size % 4 != 0) return std::nullopt;
  // EVP_DecodeBlock skips blanks at either end of what it is given and reads "=" anywhere as a zero
  // digit, so every character but the one or two of padding is checked against the alphabet here.
  std::size_t padding = 0;
  if (size != 0 && text[size - 1] == '=') padding = text[size - 2] == '=' ? 2 : 1;
  if (!std::all_of(text, text + size - padding, isAlphabet)) return std::nullopt;
  std::vector<std::uint8_t> piece(std::min(size, kDecodedPiece) / 4 * 3);
  std::size_t written = 0;
  for (std::size_t read = 0; read < size; read += kDecodedPiece) {
    const std::size_t length = std::min(kDecodedPiece, size - read);
    const int decoded =
        EVP_DecodeBlock(piece.data(), reinterpret_cast<const unsigned char*>(text + read), static_cast<int>(length));
    if (decoded < 0) return std::nullopt;
    std::memcpy(out + written, piece.data(), static_cast<std::size_t>(decoded));
    written += static_cast<std::size_t>(decoded);
  }
  // The padding characters came out as zero bytes.
  return written - padding;
}

}  // namespace

std::string base64Encoded(std::span<const std::uint8_t> bytes) {
  std::string out(encodedLength(bytes.size()) + 1, '\0');
  encodeInto(bytes, reinterpret_cast<std::uint8_t*>(out.data()));
  out.pop_back();
  return out;
}

void appendBase64Encoded(std::span<const std::uint8_t> bytes, Data& out) {
  const std::size_t start = out.size();
  out.resize(start + encodedLength(bytes.size()) + 1);
  encodeInto(bytes, out.data() + start);
  out.pop_back();
}

std::string base64Encoded(std::string_view bytes) {
  return base64Encoded(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<Data> base64Decoded(std::string_view text) {
  Data out(text.size() / 4 * 3);
  const std::optional<std::size_t> decoded = decodeInto(text.data(), text.size(), out.data());
  if (!decoded) return std::nullopt;
  out.resize(*decoded);
  return out;
}

std::optional<std::size_t> base64DecodeInPlace(std::span<char> text) {
  return decodeInto(text.data(), text.size(), reinterpret_cast<std::uint8_t*>(text.data()));
}

}  // namespace platform::foundation
