#include "gateway/internal/envelope.h"

#include <climits>
#include <span>
#include <vector>

#include <openssl/evp.h>
#include <unicode/ustring.h>

#include "platform/crypto/aes256cbc.h"

namespace talvex::gateway::internal {

namespace {

constexpr std::array<std::uint8_t, platform::crypto::kAesBlockSize> kZeroIv{};

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool isBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX) / 4 * 3 - 3) return {};
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  // EVP_DecodeBlock skips surrounding blanks, so the alphabet is checked here.
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!isBase64Char(text[i])) return std::nullopt;
  }
  if (text.empty()) return std::string();
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<std::size_t>(n) < padding) return std::nullopt;
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

std::optional<Envelope> Envelope::fromKeyText(std::string_view keyText) {
  if (keyText.size() > 256) return std::nullopt;
  std::array<UChar, 64> units{};
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, keyText.data(),
                static_cast<int32_t>(keyText.size()), &status);
  if (U_FAILURE(status) || length * 2 != static_cast<int32_t>(platform::crypto::kAes256KeySize)) return std::nullopt;
  Envelope envelope;
  for (int32_t i = 0; i < length; ++i) {
    envelope.key_[2 * i] = static_cast<std::uint8_t>(units[i] & 0xFF);
    envelope.key_[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
  }
  return envelope;
}

std::optional<std::string> Envelope::seal(std::string_view plain) const {
  auto cipher = platform::crypto::aes256cbcEncrypt(key_, kZeroIv, bytesOf(plain));
  if (!cipher) return std::nullopt;
  return base64Encode(std::string_view(reinterpret_cast<const char*>(cipher->data()), cipher->size()));
}

std::optional<std::string> Envelope::open(std::string_view base64) const {
  auto cipher = base64Decode(base64);
  if (!cipher) return std::nullopt;
  auto plain = platform::crypto::aes256cbcDecrypt(key_, kZeroIv, bytesOf(*cipher));
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

}  // namespace talvex::gateway::internal
