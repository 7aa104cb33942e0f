// AES-256 in CBC mode with PKCS#7 padding: the body cipher of the encrypted environments.
//
// Thread contract: the functions keep no state and may be called from any thread at once.
#ifndef PLATFORM_CRYPTO_AES256CBC_H_
#define PLATFORM_CRYPTO_AES256CBC_H_

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The same encryption handed out in pieces, so a large text is never held twice: `sink` receives
// the cipher text in order, in pieces of exactly `pieceSize` bytes but the last, which holds the
// rest with the padding (1 to pieceSize + kAesBlockSize bytes). `pieceSize` must be a positive
// multiple of kAesBlockSize. Returns false when the key, the vector or the piece size is wrong or
// the cipher fails; `sink` may have received pieces then.
bool aes256cbcEncryptInPieces(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                              std::span<const std::uint8_t> plaintext, std::size_t pieceSize,
                              const std::function<void(std::span<const std::uint8_t>)>& sink);

// Decrypts `ciphertext` and strips the padding. Returns nullopt when the key or the vector has the
// wrong size, the input is empty or no whole number of blocks, or the padding does not check out
// (which is what a wrong key usually gives). Never reads past the input.
std::optional<std::vector<std::uint8_t>> aes256cbcDecrypt(std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> iv,
                                                          std::span<const std::uint8_t> ciphertext);

}  // namespace platform::crypto

#endif  // PLATFORM_CRYPTO_AES256CBC_H_
