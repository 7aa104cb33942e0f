#include "gateway/internal/envelope.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <openssl/evp.h>
#include <rapidjson/reader.h>
#include <unicode/ustring.h>
#include <nlohmann/json.hpp>

#include "platform/crypto/aes256cbc.h"

namespace talvex::gateway::internal {

namespace {

using platform::crypto::kAesBlockSize;

constexpr std::array<std::uint8_t, kAesBlockSize> kZeroIv{};
// Characters of Base64 decoded at a time (a multiple of 4), and the bytes they give.
constexpr std::size_t kBase64Piece = 64 * 1024;
constexpr std::size_t kDecodedPiece = kBase64Piece / 4 * 3;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool isBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Decodes the Base64 `text` into the front of its own buffer: the count of bytes decoded. Each piece
// is decoded aside and copied back: the bytes written never reach the characters still to be read
// (3 for every 4).
std::optional<std::size_t> decodeBase64InPlace(std::span<char> text) {
  const std::size_t size = text.size();
  if (size % 4 != 0 || size > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  std::size_t padding = 0;
  if (size != 0 && text[size - 1] == '=') padding = text[size - 2] == '=' ? 2 : 1;
  std::vector<unsigned char> decoded(std::min(size / 4 * 3, kDecodedPiece));
  std::size_t written = 0;
  for (std::size_t read = 0; read < size; read += kBase64Piece) {
    const std::size_t length = std::min(kBase64Piece, size - read);
    const char* piece = text.data() + read;
    // EVP_DecodeBlock skips surrounding blanks and takes "=" anywhere, so the alphabet is checked here.
    if (!std::all_of(piece, piece + std::min(length, size - padding - read), isBase64Char)) return std::nullopt;
    const int n =
        EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(piece), static_cast<int>(length));
    if (n < 0) return std::nullopt;
    std::memcpy(text.data() + written, decoded.data(), static_cast<std::size_t>(n));
    written += static_cast<std::size_t>(n);
  }
  // The padding characters came out as zero bytes.
  if (written < padding) return std::nullopt;
  return written - padding;
}

// The same for a whole text, cut to what it decoded to.
bool decodeBase64InPlace(std::string& text) {
  const auto written = decodeBase64InPlace(std::span<char>(text.data(), text.size()));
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

// Whether the Base64 `text` is one that decodeBase64InPlace() takes, looking at it only.
bool isStrictBase64(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  return std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), isBase64Char);
}

// Whether the cipher text in the strict Base64 `text` is whole blocks whose last one ends in padding
// that checks out, looking only at the last two blocks: after that, decrypting the whole cannot
// fail.
bool paddingChecksOut(std::span<const std::uint8_t> key, std::string_view text) {
  const std::size_t padding =
      text.empty() ? 0 : std::count(text.end() - std::min<std::size_t>(2, text.size()), text.end(), '=');
  const std::size_t length = text.size() / 4 * 3 - padding;
  if (length == 0 || length % kAesBlockSize != 0) return false;
  // The last two blocks (or the one and the zero initialization vector), from the quartet of
  // characters in which they begin.
  const std::size_t from = length > kAesBlockSize ? length - 2 * kAesBlockSize : 0;
  const std::size_t quartet = from / 3;
  std::string tail(text.substr(quartet * 4));
  if (!decodeBase64InPlace(tail)) return false;
  const std::size_t skip = from - quartet * 3;
  if (tail.size() < skip + kAesBlockSize) return false;
  const auto* blocks = reinterpret_cast<const unsigned char*>(tail.data() + skip);
  const unsigned char* iv = length > kAesBlockSize ? blocks : kZeroIv.data();
  const unsigned char* last = length > kAesBlockSize ? blocks + kAesBlockSize : blocks;
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
  std::array<unsigned char, 2 * kAesBlockSize> plain{};
  int written = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
      EVP_DecryptUpdate(ctx.get(), plain.data(), &written, last, static_cast<int>(kAesBlockSize)) != 1 ||
      written != static_cast<int>(kAesBlockSize)) {
    return false;
  }
  const unsigned char pad = plain[kAesBlockSize - 1];
  if (pad == 0 || pad > kAesBlockSize) return false;
  return std::all_of(plain.begin() + (kAesBlockSize - pad), plain.begin() + kAesBlockSize,
                     [pad](unsigned char b) { return b == pad; });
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

// Reads an envelope parsed where it lies (RapidJSON's in-situ parse of a text without escapes, which
// writes a text's end over its closing quote): where the outermost object's last "data" text lies,
// and where every text ended, so that the body can be put back as it came when it does not open.
class InSituEnvelopeReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, InSituEnvelopeReader>,
                             public EnvelopeShape<std::span<char>> {
 public:
  bool Default() { return value(); }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    ends_.push_back(const_cast<char*>(text) + length);
    return this->text(std::span<char>(const_cast<char*>(text), length));
  }
  bool Key(const char* name, rapidjson::SizeType length, bool) {
    ends_.push_back(const_cast<char*>(name) + length);
    return member(std::string_view(name, length));
  }
  bool StartObject() { return open(); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return openArray(); }
  bool EndArray(rapidjson::SizeType) { return close(); }

  // Puts the closing quotes back.
  void restore() {
    for (char* end : ends_) *end = '"';
  }

 private:
  std::vector<char*> ends_;
};

// Reads the events of a nlohmann parse and keeps only the text of the outermost object's last
// "data".
class EnvelopeDataReader : public EnvelopeShape<std::string> {
 public:
  using json = nlohmann::json;
  bool null() { return value(); }
  bool boolean(bool) { return value(); }
  bool number_integer(json::number_integer_t) { return value(); }
  bool number_unsigned(json::number_unsigned_t) { return value(); }
  bool number_float(json::number_float_t, const json::string_t&) { return value(); }
  bool binary(json::binary_t&) { return value(); }
  bool string(json::string_t& text) { return this->text(std::move(text)); }
  bool start_object(std::size_t) { return open(); }
  bool start_array(std::size_t) { return openArray(); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(json::string_t& name) { return member(name); }
  bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

  std::optional<std::string> take() { return std::move(data_); }
};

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
  std::string bytes(text);
  if (!decodeBase64InPlace(bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::string> envelopeData(std::string_view body) {
  EnvelopeDataReader reader;
  if (!nlohmann::json::sax_parse(body, &reader)) return std::nullopt;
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
  return base64Encode(std::string_view(reinterpret_cast<const char*>(cipher->data()), cipher->size()));
}

std::optional<std::string> Envelope::open(std::string_view base64) const { return openInPlace(std::string(base64)); }

bool Envelope::openBody(std::string& body) const {
  // Takes "data" out as a copy and opens that.
  auto openCopy = [&] {
    auto data = envelopeData(body);
    auto plain = data ? openInPlace(std::move(*data)) : std::nullopt;
    if (!plain) return false;
    body = std::move(*plain);
    return true;
  };
  // A text with escapes is moved about by an in-situ parse, which could not be undone: such a body
  // (an unusual one; the framework's have none) is opened from a copy.
  if (body.find('\\') != std::string::npos) return openCopy();
  InSituEnvelopeReader reader;
  rapidjson::Reader parser;
  rapidjson::InsituStringStream stream(body.data());
  // Recursive: the reader refuses to open a level past kMaxEnvelopeNesting before it recurses.
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag;
  // A NUL before the end is no JSON text the gateway takes.
  if (body.find('\0') != std::string::npos) return false;
  const bool parsed = !parser.Parse<kFlags>(stream, reader).IsError();
  const auto data = reader.data();
  if (!parsed || !data || !isStrictBase64({data->data(), data->size()}) ||
      !paddingChecksOut(key_, {data->data(), data->size()})) {
    reader.restore();
    return false;
  }
  // Nothing can fail from here on.
  const std::size_t cipher = *decodeBase64InPlace(*data);
  const std::size_t plain = *decryptInPlace(key_, data->first(cipher));
  std::memmove(body.data(), data->data(), plain);
  body.resize(plain);
  return true;
}

std::optional<std::string> Envelope::openInPlace(std::string base64) const {
  if (!decodeBase64InPlace(base64) || !decryptInPlace(key_, base64)) return std::nullopt;
  return base64;
}

}  // namespace talvex::gateway::internal
