/*
 * Tests the AES-256 CBC helpers against fixed answers and against their edge rules. Encrypt and
 * decrypt each return an optional that is empty when the key or IV has the wrong size or the input
 * cannot be decrypted. The piecewise encrypter must hand its callback pieces that join into the
 * one-pass cipher text. fromHex and bytes turn the hex and text fixtures into byte vectors, and
 * kKey and kZeroIv are the key and IV the tests share.
 */
#include "platform/crypto/aes256cbc.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::crypto::aes256cbcDecrypt;
using platform::crypto::aes256cbcEncrypt;

// Reads two hex digits at a time. The loop condition drops an odd trailing digit, and std::stoi
// throws on a pair that is not hex.
std::vector<std::uint8_t> fromHex(std::string_view hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// Copies the characters of text as raw bytes, with no terminator and no encoding step.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// UTF-16LE bytes of the 16-character key text "TestCipherKey-16".
const std::vector<std::uint8_t> kKey = fromHex("54006500730074004300690070006800650072004b00650079002d0031003600");
// Value-initialised, so all 16 bytes are zero. The encrypt and decrypt calls take this array as
// readily as the vector IVs that fromHex builds.
const std::array<std::uint8_t, 16> kZeroIv{};

// Expected values were produced with `openssl enc -aes-256-cbc -K <key> -iv <iv>`.
struct KnownAnswer {
  // plaintext is used as raw characters, while iv and ciphertext are hex texts that go through
  // fromHex.
  std::string plaintext;
  std::string iv;
  std::string ciphertext;
};

class AesKnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

// Each vector must encrypt to exactly its cipher text and decrypt back, so both the padding and
// the block chaining have to match the reference.
TEST_P(AesKnownAnswer, EncryptsAndDecryptsLikeOpenSslCommandLine) {
  const auto& c = GetParam();
  auto iv = fromHex(c.iv);
  auto cipher = aes256cbcEncrypt(kKey, iv, bytes(c.plaintext));
  ASSERT_TRUE(cipher);
  EXPECT_EQ(*cipher, fromHex(c.ciphertext));
  auto plain = aes256cbcDecrypt(kKey, iv, *cipher);
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, bytes(c.plaintext));
}

INSTANTIATE_TEST_SUITE_P(Vectors, AesKnownAnswer,
                         ::testing::Values(
                             // Empty input still gets one block of padding.
                             KnownAnswer{"", "00000000000000000000000000000000", "1a7048a70878ca75779f8ff77cdb2d90"},
                             KnownAnswer{R"({"token":"abc"})", "00000000000000000000000000000000",
                                         "b506d8b69396ddded80ac9254b9bf0f9"},
                             // A whole block of input gets a whole block of padding.
                             KnownAnswer{"0123456789abcdef", "000102030405060708090a0b0c0d0e0f",
                                         "a0b0e7b75896b1788fbaca64e702a2223cf8c0d42c36af7b4277b73e57c315c9"}));

TEST(AesCbc, CipherLengthIsInputRoundedUpToTheNextBlock) {
  for (std::size_t n : {1u, 15u, 16u, 17u, 100u}) {
    auto cipher = aes256cbcEncrypt(kKey, kZeroIv, std::vector<std::uint8_t>(n, 'x'));
    ASSERT_TRUE(cipher);
    // Padding always adds 1 to 16 bytes: n = 15 gives 16*(0+1) = 16, n = 16 gives 16*(1+1) = 32,
    // and n = 17 gives 32.
    EXPECT_EQ(cipher->size(), 16 * (n / 16 + 1)) << n;
  }
}

// The key must be 32 bytes and the IV 16. A 16-byte key, an empty key or an 8-byte IV each give an
// empty optional rather than an exception.
TEST(AesCbc, WrongSizedKeyOrIvGivesNothing) {
  std::vector<std::uint8_t> shortKey(kKey.begin(), kKey.begin() + 16);
  std::vector<std::uint8_t> shortIv(8);
  auto block = fromHex("1a7048a70878ca75779f8ff77cdb2d90");
  EXPECT_FALSE(aes256cbcEncrypt(shortKey, kZeroIv, bytes("x")));
  EXPECT_FALSE(aes256cbcEncrypt({}, kZeroIv, bytes("x")));
  EXPECT_FALSE(aes256cbcEncrypt(kKey, shortIv, bytes("x")));
  EXPECT_FALSE(aes256cbcDecrypt(shortKey, kZeroIv, block));
  EXPECT_FALSE(aes256cbcDecrypt(kKey, shortIv, block));
}

// Decryption must fail on a wrong key, on empty input, on a length that is not whole blocks, and
// on a changed last byte.
TEST(AesCbc, UndecryptableInputGivesNothing) {
  std::vector<std::uint8_t> otherKey(32, 0x11);
  auto cipher = fromHex("b506d8b69396ddded80ac9254b9bf0f9");
  // A wrong key leaves padding that does not check out (verified for this input with openssl).
  EXPECT_FALSE(aes256cbcDecrypt(otherKey, kZeroIv, cipher));
  EXPECT_FALSE(aes256cbcDecrypt(kKey, kZeroIv, {}));
  std::vector<std::uint8_t> truncated(cipher.begin(), cipher.end() - 1);
  // One byte short of a whole block, so the input length alone makes it undecryptable.
  EXPECT_FALSE(aes256cbcDecrypt(kKey, kZeroIv, truncated));
  std::vector<std::uint8_t> corrupted = cipher;
  // Changing a byte of the last cipher block scrambles the whole decrypted last block, so its
  // padding no longer checks out.
  corrupted.back() ^= 0x5a;
  EXPECT_FALSE(aes256cbcDecrypt(kKey, kZeroIv, corrupted));
}

// The sizes 47, 48 and 49 sit around the 48-byte piece size, and 0 and 96 check the empty and
// exact-multiple cases.
TEST(AesInPieces, PiecesJoinToTheCipherTextOfOnePass) {
  using platform::crypto::aes256cbcEncryptInPieces;
  for (std::size_t size : {0u, 5u, 32u, 47u, 48u, 49u, 96u, 100u}) {
    std::vector<std::uint8_t> plain(size);
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<std::uint8_t>(i * 31);
    std::vector<std::uint8_t> joined;
    std::vector<std::size_t> sizes;
    ASSERT_TRUE(aes256cbcEncryptInPieces(kKey, kZeroIv, plain, 48, [&](std::span<const std::uint8_t> piece) {
      joined.insert(joined.end(), piece.begin(), piece.end());
      sizes.push_back(piece.size());
    }));
    EXPECT_EQ(joined, *aes256cbcEncrypt(kKey, kZeroIv, plain)) << size;
    // Every piece but the last must be exactly the piece size.
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 48u) << size;
    EXPECT_LE(sizes.back(), 64u) << size;  // the rest and the padding block
  }
  auto ignore = [](std::span<const std::uint8_t>) {};
  // Piece sizes 20 and 0 are refused while 48 and 16 pass. The short key is paired with 16, so
  // only the key is at fault.
  EXPECT_FALSE(aes256cbcEncryptInPieces(kKey, kZeroIv, bytes("x"), 20, ignore));
  EXPECT_FALSE(aes256cbcEncryptInPieces(kKey, kZeroIv, bytes("x"), 0, ignore));
  EXPECT_FALSE(aes256cbcEncryptInPieces(bytes("short"), kZeroIv, bytes("x"), 16, ignore));
}

}  // namespace
