#include "platform/foundation/base64.h"

#include <cstring>

#include <openssl/evp.h>

namespace platform::foundation {
namespace {

bool isAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string base64Encoded(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
  return out;
}

void appendBase64Encoded(std::span<const std::uint8_t> bytes, Data& out) {
  if (bytes.empty()) return;
  const std::size_t start = out.size();
  out.resize(start + 4 * ((bytes.size() + 2) / 3) + 1);
  int written = EVP_EncodeBlock(out.data() + start, bytes.data(), static_cast<int>(bytes.size()));
  out.resize(start + (written < 0 ? 0 : static_cast<std::size_t>(written)));
}

std::string base64Encoded(std::string_view bytes) {
  return base64Encoded(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<Data> base64Decoded(std::string_view text) {
  if (text.empty()) return Data{};
  if (text.size() % 4 != 0) return std::nullopt;
  // EVP_DecodeBlock rejects any byte outside the alphabet within the text, but it skips
  // whitespace at either end and reads '=' anywhere as a zero digit. So only the ends and the
  // padding are checked here: the first and the last digit are in the alphabet (nothing to skip),
  // and '=' stands only in the one or two padding places.
  std::size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t digits = text.size() - padding;
  if (!isAlphabet(text.front()) || !isAlphabet(text[digits - 1])) return std::nullopt;
  if (std::memchr(text.data(), '=', digits) != nullptr) return std::nullopt;
  Data out(text.size() / 4 * 3);
  int decoded =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<std::size_t>(decoded) < padding) return std::nullopt;
  out.resize(static_cast<std::size_t>(decoded) - padding);
  return out;
}

}  // namespace platform::foundation
