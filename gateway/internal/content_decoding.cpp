#include "gateway/internal/content_decoding.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

#include <brotli/decode.h>
#include <zlib.h>

namespace talvex::gateway::internal {

namespace {

using Out = std::function<bool(std::span<const char>)>;

// The value without the blanks a header may have around it.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameWord(std::string_view text, std::string_view word) {
  return text.size() == word.size() && strncasecmp(text.data(), word.data(), word.size()) == 0;
}

// The bytes as sent, in pieces of at most ContentDecoder::kMaximumPiece.
bool passOn(std::span<const char> in, const Out& out) {
  while (!in.empty()) {
    const std::size_t n = std::min(in.size(), ContentDecoder::kMaximumPiece);
    if (!out(in.first(n))) return false;
    in = in.subspan(n);
  }
  return true;
}

}  // namespace

struct ContentDecoder::Stream {
  enum class Coding { zlib, brotli };

  explicit Stream(Coding coding) : coding(coding) {
    if (coding == Coding::zlib) {
      // A window of up to 32 KiB (15), after a gzip or a zlib header, whichever the body has (+32).
      if (inflateInit2(&zlib, 15 + 32) != Z_OK) throw std::bad_alloc();
    } else {
      brotli = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
      if (brotli == nullptr) throw std::bad_alloc();
    }
  }

  ~Stream() {
    if (coding == Coding::zlib) {
      inflateEnd(&zlib);
    } else {
      BrotliDecoderDestroyInstance(brotli);
    }
  }

  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  bool decode(std::span<const char> in, const Out& out) {
    if (ended) return in.empty();
    if (in.empty()) return true;
    return coding == Coding::zlib ? inflateFrom(in, out) : decompressFrom(in, out);
  }

  bool inflateFrom(std::span<const char> in, const Out& out) {
    while (!in.empty()) {
      const std::size_t n = std::min<std::size_t>(in.size(), UINT_MAX);
      zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
      zlib.avail_in = static_cast<uInt>(n);
      in = in.subspan(n);
      for (;;) {
        zlib.next_out = reinterpret_cast<Bytef*>(piece.get());
        zlib.avail_out = static_cast<uInt>(kMaximumPiece);
        const int result = inflate(&zlib, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return false;
        const std::size_t made = kMaximumPiece - zlib.avail_out;
        if (made > 0 && !out(std::span<const char>(piece.get(), made))) return false;
        if (result == Z_STREAM_END) {
          ended = true;
          return zlib.avail_in == 0 && in.empty();
        }
        // inflate() stops short of filling the piece only once it has taken all it was given.
        if (zlib.avail_out != 0) break;
      }
    }
    return true;
  }

  bool decompressFrom(std::span<const char> in, const Out& out) {
    const auto* next = reinterpret_cast<const std::uint8_t*>(in.data());
    std::size_t available = in.size();
    for (;;) {
      auto* nextOut = reinterpret_cast<std::uint8_t*>(piece.get());
      std::size_t room = kMaximumPiece;
      const BrotliDecoderResult result =
          BrotliDecoderDecompressStream(brotli, &available, &next, &room, &nextOut, nullptr);
      if (result == BROTLI_DECODER_RESULT_ERROR) return false;
      const std::size_t made = kMaximumPiece - room;
      if (made > 0 && !out(std::span<const char>(piece.get(), made))) return false;
      if (result == BROTLI_DECODER_RESULT_SUCCESS) {
        ended = true;
        return available == 0;
      }
      // Otherwise it needs more output (the piece is full: decode on) or more input (all is taken).
      if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) return true;
    }
  }

  const Coding coding;
  z_stream zlib{};
  BrotliDecoderState* brotli = nullptr;
  // The stream's end has been decoded.
  bool ended = false;
  std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kMaximumPiece);
};

std::optional<ContentDecoder> ContentDecoder::forEncoding(std::string_view contentEncoding) {
  const std::string_view word = trimmed(contentEncoding);
  if (word.empty() || sameWord(word, "identity")) return ContentDecoder(nullptr);
  if (sameWord(word, "gzip") || sameWord(word, "x-gzip") || sameWord(word, "deflate")) {
    return ContentDecoder(std::make_unique<Stream>(Stream::Coding::zlib));
  }
  if (sameWord(word, "br")) return ContentDecoder(std::make_unique<Stream>(Stream::Coding::brotli));
  return std::nullopt;
}

ContentDecoder::ContentDecoder(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}
ContentDecoder::ContentDecoder(ContentDecoder&&) noexcept = default;
ContentDecoder& ContentDecoder::operator=(ContentDecoder&&) noexcept = default;
ContentDecoder::~ContentDecoder() = default;

bool ContentDecoder::feed(std::span<const char> in, const std::function<bool(std::span<const char>)>& out) {
  if (stopped_ || finished_) return false;
  stopped_ = !(stream_ ? stream_->decode(in, out) : passOn(in, out));
  return !stopped_;
}

bool ContentDecoder::finish() {
  finished_ = true;
  return !stopped_ && (stream_ == nullptr || stream_->ended);
}

}  // namespace talvex::gateway::internal
