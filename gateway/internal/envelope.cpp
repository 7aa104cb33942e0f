#include "gateway/internal/envelope.h"

#include <climits>
#include <memory>
#include <span>
#include <utility>

#include <openssl/evp.h>
#include <unicode/ustring.h>
#include <nlohmann/json.hpp>

#include "gateway/internal/request_json.h"
#include "platform/crypto/aes256cbc.h"
#include "platform/foundation/base64.h"

namespace talvex::gateway::internal {

namespace {

using platform::crypto::kAesBlockSize;

constexpr std::array<std::uint8_t, kAesBlockSize> kZeroIv{};

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Decodes the Base64 `text` in its own buffer, cut to what it decoded to.
bool decodeBase64InPlace(std::string& text) {
  const auto written = platform::foundation::base64DecodeInPlace(std::span<char>(text.data(), text.size()));
  if (!written) return false;
  text.resize(*written);
  return true;
}

// Decrypts `bytes` where they lie and strips the padding; false when they are no whole blocks or
// the padding does not check out (what a wrong key usually gives).
std::optional<std::size_t> decryptInPlace(std::span<const std::uint8_t> key, std::span<char> bytes) {
  if (bytes.empty() || bytes.size() % kAesBlockSize != 0 ||
      bytes.size() > static_cast<std::size_t>(INT_MAX) - kAesBlockSize) {
    return std::nullopt;
  }
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
  // PKCS#7 padding is the EVP default.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), kZeroIv.data()) != 1) {
    return std::nullopt;
  }
  // EVP takes the same buffer in and out. It holds the last block back for the final call, which
  // writes that block less its padding right behind the rest.
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  int written = 0;
  int tail = 0;
  if (EVP_DecryptUpdate(ctx.get(), data, &written, data, static_cast<int>(bytes.size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), data + written, &tail) != 1) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(written) + static_cast<std::size_t>(tail);
}

bool decryptInPlace(std::span<const std::uint8_t> key, std::string& bytes) {
  const auto plain = decryptInPlace(key, std::span<char>(bytes.data(), bytes.size()));
  if (!plain) return false;
  bytes.resize(*plain);
  return true;
}

// Where a parse of an envelope stands: the outermost value must be an object, whose last "data"
// member's text is kept (as `Data`), within kMaxEnvelopeNesting levels and kMaxEnvelopeMembers
// members in all.
template <class Data>
class EnvelopeShape {
 public:
  std::optional<Data> data() const { return data_; }

 protected:
  bool member(std::string_view name) {
    if (++members_ > kMaxEnvelopeMembers) return false;
    atData_ = depth_ == 1 && name == "data";
    return true;
  }
  bool text(Data text) {
    const bool isData = atData_;
    if (!value()) return false;
    if (isData) data_ = std::move(text);
    return true;
  }
  // A value begins: the outermost must be an object, and one under "data" replaces any before.
  bool value() {
    if (depth_ == 0) return false;
    if (atData_) data_.reset();
    atData_ = false;
    return true;
  }
  bool open() {
    if (depth_ >= kMaxEnvelopeNesting || (depth_ != 0 && !value())) return false;
    ++depth_;
    return true;
  }
  // An array is never the outermost value.
  bool openArray() { return depth_ != 0 && open(); }
  bool close() {
    --depth_;
    return true;
  }

  std::optional<Data> data_;

 private:
  std::size_t depth_ = 0;
  std::size_t members_ = 0;
  bool atData_ = false;
};

// Reads the events of a read of an envelope and keeps only the text of the outermost object's last
// "data", moved out of the parser.
class EnvelopeDataReader final : public JsonEvents, public EnvelopeShape<std::string> {
 public:
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool string(string_t& text) override { return this->text(std::move(text)); }
  bool start_object(std::size_t) override { return open(); }
  bool start_array(std::size_t) override { return openArray(); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override { return member(name); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  std::optional<std::string> take() { return std::move(data_); }
};

}  // namespace

std::optional<std::string> envelopeData(std::string_view body) {
  EnvelopeDataReader reader;
  // The shape's own bounds: its nesting here, its members in the reader. It keeps one text, so only
  // texts past kLongEnvelopeText are made aside (the pre-pass keeps 32 bytes for each).
  if (readJson(body, {.maxNesting = kMaxEnvelopeNesting}, reader, kLongEnvelopeText) != JsonReading::json) {
    return std::nullopt;
  }
  return reader.take();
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
  return platform::foundation::base64Encoded(*cipher);
}

std::optional<std::string> Envelope::open(std::string_view base64) const { return openInPlace(std::string(base64)); }

std::optional<std::string> Envelope::openBody(std::string_view body) const {
  auto data = envelopeData(body);
  if (!data) return std::nullopt;
  return openInPlace(std::move(*data));
}

std::optional<std::string> Envelope::openInPlace(std::string base64) const {
  if (!decodeBase64InPlace(base64) || !decryptInPlace(key_, base64)) return std::nullopt;
  return base64;
}

}  // namespace talvex::gateway::internal
