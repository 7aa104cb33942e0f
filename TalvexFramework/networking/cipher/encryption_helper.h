// The body cipher of the encrypted environments: AES-256 in CBC mode with an all-zero
// initialization vector and PKCS#7 padding, carried as Base64 text.
//
// The key is the UTF-16LE encoding of the key text that getKey() returns (core/bundle/keys.h),
// read once per process; the cipher runs only when that gives exactly 32 bytes. The overloads
// that take key bytes serve tests and tools that hold a key of their own.
//
// Thread contract: every member is static and safe from any thread at once.
#ifndef TALVEXFRAMEWORK_NETWORKING_CIPHER_ENCRYPTION_HELPER_H_
#define TALVEXFRAMEWORK_NETWORKING_CIPHER_ENCRYPTION_HELPER_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/data.h"

namespace talvex {

class EncryptionHelper {
 public:
  EncryptionHelper() = delete;

  enum class Operation { encrypt, decrypt };

  // The key text behind getKey(), read at the first call and kept.
  static const std::string& key();
  // The UTF-16LE bytes of a key text (no byte-order mark); empty when it is not UTF-8.
  static platform::foundation::Data keyBytes(std::string_view keyText);

  // One AES-256-CBC pass with the all-zero vector; nullopt when the key is not 32 bytes or the
  // cipher fails (a decryption whose padding does not check out, for example).
  static std::optional<platform::foundation::Data> crypt(std::span<const std::uint8_t> input,
                                                         std::span<const std::uint8_t> key, Operation operation);

  // The Base64 text of the cipher text of `text`'s UTF-8 bytes; nullopt when the cipher cannot run.
  static std::optional<std::string> encrypt(std::string_view text);
  static std::optional<std::string> encrypt(std::string_view text, std::span<const std::uint8_t> key);
  // Appends encrypt(text)'s Base64 text to `out`; false, leaving `out` as it was, when the cipher
  // cannot run.
  static bool appendEncrypted(std::string_view text, platform::foundation::Data& out);

  // The plain text of a Base64 cipher text. Nullopt when the text is not strict Base64 (a line
  // break fails), the cipher cannot run, or the plain bytes are not UTF-8. A plain text that is a
  // JSON string literal is replaced by that string's content; any other text is returned as it is.
  static std::optional<std::string> decryptToString(std::string_view base64);
  static std::optional<std::string> decryptToString(std::string_view base64, std::span<const std::uint8_t> key);

  // decryptToString's text as bytes.
  static std::optional<platform::foundation::Data> decryptToData(std::string_view base64);
  static std::optional<platform::foundation::Data> decryptToData(std::string_view base64,
                                                                 std::span<const std::uint8_t> key);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_CIPHER_ENCRYPTION_HELPER_H_
