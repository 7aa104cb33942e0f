// AES-256 in CBC mode with PKCS#7 padding: the body cipher of the encrypted environments.
//
// Thread contract: the functions keep no state and may be called from any thread at once.
#ifndef PLATFORM_CRYPTO_AES256CBC_H_
#define PLATFORM_CRYPTO_AES256CBC_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::crypto {

inline constexpr std::size_t kAes256KeySize = 32;
inline constexpr std::size_t kAesBlockSize = 16;

// Encrypts `plaintext` with a 32-byte key and a 16-byte initialization vector.
// The result is 16 * (n / 16 + 1) bytes for n input bytes (padding always adds 1 to 16 bytes).
// Returns nullopt when the key or the vector has the wrong size or the cipher fails.
std::optional<std::vector<std::uint8_t>> aes256cbcEncrypt(std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> iv,
                                                          std::span<const std::uint8_t> plaintext);

// Decrypts `ciphertext` and strips the padding. Returns nullopt when the key or the vector has the
// wrong size, the input is empty or no whole number of blocks, or the padding does not check out
// (which is what a wrong key usually gives). Never reads past the input.
std::optional<std::vector<std::uint8_t>> aes256cbcDecrypt(std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> iv,
                                                          std::span<const std::uint8_t> ciphertext);

}  // namespace platform::crypto

#endif  // PLATFORM_CRYPTO_AES256CBC_H_
