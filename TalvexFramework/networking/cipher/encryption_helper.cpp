/*
 * Encrypts and decrypts bodies with AES-256-CBC carried as Base64, keyed by the UTF-16LE bytes of
 * getKey()'s text. The key text and its bytes are each computed on first use and kept in
 * function-local statics, so every later call shares them. Encryption takes the text's bytes to
 * cipher bytes and then to Base64. Decryption reverses that, drops plain bytes that are not UTF-8,
 * and unwraps a plain text that is one JSON string literal.
 */
#include "TalvexFramework/networking/cipher/encryption_helper.h"

#include <array>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/bundle/keys.h"
#include "platform/crypto/aes256cbc.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/internal/json_nesting.h"
#include "platform/foundation/unicode.h"

namespace talvex {

namespace {

using platform::foundation::Data;

// The vector passed to every cipher call in this file; encryption and decryption must use the same
// one for a round trip to match.
constexpr std::array<std::uint8_t, platform::crypto::kAesBlockSize> kZeroIv{};

// Built once on the first call through a static local, so getKey() is read at most once here; an
// empty key from keyBytes makes every cipher call below fail its 32-byte check.
const Data& processKeyBytes() {
  static const Data bytes = EncryptionHelper::keyBytes(EncryptionHelper::key());
  return bytes;
}

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view asText(const Data& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// The content of `text` when it is one JSON string literal (possibly with surrounding blanks),
// else nullopt.
std::optional<std::string> jsonStringContent(std::string_view text) {
  // Both ends are trimmed of JSON whitespace before the quotes are checked, e.g. two spaces, "abc"
  // and a newline narrow to the five bytes "abc" with its quotes.
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isJsonSpace(text[begin])) ++begin;
  while (end > begin && isJsonSpace(text[end - 1])) --end;
  // Fewer than two bytes cannot be a quoted literal, and requiring a quote at both ends keeps an
  // object, number or bare word from being parsed here at all.
  if (end - begin < 2 || text[begin] != '"' || text[end - 1] != '"') return std::nullopt;
  try {
    nlohmann::json parsed =
        platform::foundation::parseBoundedJson(text.substr(begin, end - begin), {.maxNesting = 0, .maxValues = 1});
    // Escapes are resolved here, so the literal "a\nb" gives a, a newline and b.
    if (parsed.is_string()) return parsed.get<std::string>();
  } catch (const nlohmann::json::exception&) {
  }
  return std::nullopt;
}

// The decrypted bytes of a Base64 cipher text, when they are UTF-8 text.
std::optional<Data> decryptedText(std::string_view base64, std::span<const std::uint8_t> key) {
  std::optional<Data> cipherText = platform::foundation::base64Decoded(base64);
  if (!cipherText) return std::nullopt;
  // This path calls the cipher directly rather than through crypt, so it repeats crypt's 32-byte
  // key check.
  if (key.size() != platform::crypto::kAes256KeySize) return std::nullopt;
  std::optional<Data> plain = platform::crypto::aes256cbcDecrypt(key, kZeroIv, *cipherText);
  // Rejecting non-UTF-8 plain bytes means decryptToString and decryptToData only ever return text.
  if (!plain || !platform::foundation::isValidUtf8(asText(*plain))) return std::nullopt;
  return plain;
}

}  // namespace

// getKey() runs once, on the first call; later calls return a reference to the same string.
const std::string& EncryptionHelper::key() {
  static const std::string text = getKey();
  return text;
}

// Returns empty for invalid UTF-8, which then fails every 32-byte key check. Sixteen characters
// below U+10000 give 16 × 2 = 32 bytes, the AES-256 key size.
Data EncryptionHelper::keyBytes(std::string_view keyText) {
  if (!platform::foundation::isValidUtf8(keyText)) return {};
  Data bytes;
  auto put = [&bytes](char16_t unit) {
    // Low byte first, so the unit 0x0041 puts 0x41 and then 0x00.
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  for (char32_t c : platform::foundation::codePoints(keyText)) {
    // Code points above U+FFFF become a surrogate pair: U+1F600 gives v = 0xF600, a high unit of
    // 0xD800 + 0x3D = 0xD83D and a low unit of 0xDC00 + 0x200 = 0xDE00.
    if (c > 0xFFFF) {
      char32_t v = c - 0x10000;
      put(static_cast<char16_t>(0xD800 + (v >> 10)));
      put(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      put(static_cast<char16_t>(c));
    }
  }
  return bytes;
}

std::optional<Data> EncryptionHelper::crypt(std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                                            Operation operation) {
  // A wrong key length returns nullopt before the cipher runs, for either operation.
  if (key.size() != platform::crypto::kAes256KeySize) return std::nullopt;
  return operation == Operation::encrypt ? platform::crypto::aes256cbcEncrypt(key, kZeroIv, input)
                                         : platform::crypto::aes256cbcDecrypt(key, kZeroIv, input);
}

std::optional<std::string> EncryptionHelper::encrypt(std::string_view text) { return encrypt(text, processKeyBytes()); }

std::optional<std::string> EncryptionHelper::encrypt(std::string_view text, std::span<const std::uint8_t> key) {
  // The bytes of text are encrypted as given; no UTF-8 check is made on the way in.
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  std::optional<Data> cipherText = crypt(bytes, key, Operation::encrypt);
  if (!cipherText) return std::nullopt;
  return platform::foundation::base64Encoded(*cipherText);
}

bool EncryptionHelper::appendEncrypted(std::string_view text, Data& out) {
  // The cipher text is encoded piece by piece as it comes: pieces of a multiple of three bytes
  // encode to the text of the whole, and the cipher text is never held in full.
  constexpr std::size_t kPieceSize = 3 * platform::crypto::kAesBlockSize * 1024;
  const std::span<const std::uint8_t> key = processKeyBytes();
  if (key.size() != platform::crypto::kAes256KeySize) return false;
  // The starting length is kept so a failed pass can cut away any Base64 that earlier pieces
  // already appended.
  const std::size_t start = out.size();
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // With 16-byte AES blocks each piece is 3 × 16 × 1024 = 49,152 bytes, a multiple of three, so no
  // piece ends in Base64 padding.
  bool done = platform::crypto::aes256cbcEncryptInPieces(
      key, kZeroIv, bytes, kPieceSize,
      [&out](std::span<const std::uint8_t> piece) { platform::foundation::appendBase64Encoded(piece, out); });
  // Cutting back to the saved length is what leaves out unchanged on failure.
  if (!done) out.resize(start);
  return done;
}

std::optional<std::string> EncryptionHelper::decryptToString(std::string_view base64) {
  return decryptToString(base64, processKeyBytes());
}

std::optional<std::string> EncryptionHelper::decryptToString(std::string_view base64,
                                                             std::span<const std::uint8_t> key) {
  std::optional<Data> plain = decryptedText(base64, key);
  if (!plain) return std::nullopt;
  const std::string_view text = asText(*plain);
  // Only a JSON string literal is unwrapped; any other text, such as {"a":1}, is returned
  // unchanged.
  if (std::optional<std::string> content = jsonStringContent(text)) return content;
  return std::string(text);
}

std::optional<Data> EncryptionHelper::decryptToData(std::string_view base64) {
  return decryptToData(base64, processKeyBytes());
}

std::optional<Data> EncryptionHelper::decryptToData(std::string_view base64, std::span<const std::uint8_t> key) {
  // The same text as decryptToString, without copying a reply of a megabyte twice more.
  std::optional<Data> plain = decryptedText(base64, key);
  if (!plain) return std::nullopt;
  // Only the unwrapped case makes a new buffer; otherwise the decrypted bytes are returned as they
  // came.
  if (std::optional<std::string> content = jsonStringContent(asText(*plain)))
    return Data(content->begin(), content->end());
  return plain;
}

}  // namespace talvex
