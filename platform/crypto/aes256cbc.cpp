/*
 * Encrypts and decrypts with AES-256-CBC through OpenSSL's EVP interface, using EVP's default
 * PKCS#7 padding. Whole-buffer encryption and decryption share one routine, run, which checks
 * sizes, makes a cipher context and calls init, update and final once. The context is owned by a
 * unique_ptr, so every early return frees it. The piecewise encryptor keeps one context and one
 * output buffer across its loop, handing each piece to the caller's sink before the buffer is
 * reused.
 */
#include "platform/crypto/aes256cbc.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

namespace platform::crypto {

namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

std::optional<std::vector<std::uint8_t>> run(bool encrypt, std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input) {
  if (key.size() != kAes256KeySize || iv.size() != kAesBlockSize) return std::nullopt;
  // EVP takes lengths as int and the output holds the input plus one block, so that sum must fit
  // in an int; larger inputs are refused rather than cut short by the cast below.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - kAesBlockSize) return std::nullopt;
  // Cipher text is always a whole number of blocks and at least one, since padding adds a block
  // even to empty text, so any other length cannot decrypt.
  if (!encrypt && (input.empty() || input.size() % kAesBlockSize != 0)) return std::nullopt;

  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  // PKCS#7 padding is the EVP default.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(input.size() + kAesBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  // Keeps only what update and final wrote: 20 plaintext bytes give written 16 (4 held back) and
  // tail 16, so 32.
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> aes256cbcEncrypt(std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> iv,
                                                          std::span<const std::uint8_t> plaintext) {
  return run(true, key, iv, plaintext);
}

bool aes256cbcEncryptInPieces(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                              std::span<const std::uint8_t> plaintext, std::size_t pieceSize,
                              const std::function<void(std::span<const std::uint8_t>)>& sink) {
  if (key.size() != kAes256KeySize || iv.size() != kAesBlockSize) return false;
  // The cap of INT_MAX / 2 keeps pieceSize plus a block within an int for EVP.
  if (pieceSize == 0 || pieceSize % kAesBlockSize != 0 || pieceSize > static_cast<std::size_t>(INT_MAX) / 2) {
    return false;
  }
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) return false;
  std::vector<std::uint8_t> out(pieceSize + kAesBlockSize);
  // Every piece but the last is whole blocks, which EVP encrypts at once, holding nothing back.
  while (plaintext.size() > pieceSize) {
    int written = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, plaintext.data(), static_cast<int>(pieceSize)) != 1 ||
        static_cast<std::size_t>(written) != pieceSize) {
      return false;
    }
    // The sink must use or copy the bytes before it returns, because the next pass overwrites the
    // buffer.
    sink(std::span(out.data(), pieceSize));
    plaintext = plaintext.subspan(pieceSize);
  }
  int written = 0;
  int tail = 0;
  if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, plaintext.data(), static_cast<int>(plaintext.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    return false;
  }
  sink(std::span(out.data(), static_cast<std::size_t>(written) + static_cast<std::size_t>(tail)));
  return true;
}

std::optional<std::vector<std::uint8_t>> aes256cbcDecrypt(std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> iv,
                                                          std::span<const std::uint8_t> ciphertext) {
  return run(false, key, iv, ciphertext);
}

}  // namespace platform::crypto
