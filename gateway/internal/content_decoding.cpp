/*
 * Undoes a body's Content-Encoding piece by piece. A ContentDecoder holds no Stream for identity,
 * whose bytes are passed on in pieces of at most kMaximumPiece, or a Stream over zlib's inflate or
 * a Brotli decoder, whose output goes through one reused piece buffer to the caller's `out`.
 * decode() makes output up to a budget and says how much input it took, so a caller can stop and
 * resume with the rest; pending() says output still waits for input already taken. Any failure,
 * `out` refusing included, stops the decoder for good, and finish() ends it.
 */
#include "gateway/internal/content_decoding.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <brotli/decode.h>
#include <zlib.h>

#include "gateway/internal/header_text.h"

namespace talvex::gateway::internal {

namespace {

using Out = std::function<bool(std::span<const char>)>;

// The bytes as sent, in pieces of at most ContentDecoder::kMaximumPiece.
bool passOn(std::span<const char> in, const Out& out) {
  while (!in.empty()) {
    const std::size_t n = std::min(in.size(), ContentDecoder::kMaximumPiece);
    // A false from `out` ends the pass; the rest of `in` is not offered.
    if (!out(in.first(n))) return false;
    in = in.subspan(n);
  }
  return true;
}

}  // namespace

// One decoding state of either library, chosen at construction; `this` is handed to the library's
// hooks, and since copying is deleted and no move is declared, the object keeps its address.
struct ContentDecoder::Stream {
  enum class Coding { zlib, brotli };

  explicit Stream(Coding coding) : coding(coding) {
    if (coding == Coding::zlib) {
      zlib.zalloc = [](voidpf opaque, uInt items, uInt size) -> voidpf {
        // Items times size is checked before multiplying, so a product past SIZE_MAX gives null,
        // which zlib takes as out of memory.
        if (size != 0 && items > SIZE_MAX / size) return nullptr;
        return static_cast<Stream*>(opaque)->allocate(std::size_t{items} * size);
      };
      zlib.zfree = [](voidpf opaque, voidpf block) { static_cast<Stream*>(opaque)->free(block); };
      zlib.opaque = this;
      // A window of up to 32 KiB (15), after a gzip or a zlib header, whichever the body has (+32).
      if (inflateInit2(&zlib, 15 + 32) != Z_OK) throw std::bad_alloc();
    } else {
      // Brotli gets the same counting allocator, with `this` as its opaque.
      brotli = BrotliDecoderCreateInstance(
          [](void* opaque, std::size_t n) { return static_cast<Stream*>(opaque)->allocate(n); },
          [](void* opaque, void* block) { static_cast<Stream*>(opaque)->free(block); }, this);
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

  // The coding's own allocations, each with its size before it, counted.
  static constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

  // Each block carries its whole size in a header one max_align_t alignment long, which keeps the
  // returned pointer aligned and lets free() subtract it. Example: with a 16-byte header, n = 100
  // mallocs 116 bytes and adds 116 to allocated.
  void* allocate(std::size_t n) {
    if (n > SIZE_MAX - kBlockHeader) return nullptr;
    auto* block = static_cast<char*>(std::malloc(n + kBlockHeader));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = n + kBlockHeader;
    allocated += n + kBlockHeader;
    return block + kBlockHeader;
  }

  void free(void* address) {
    if (address == nullptr) return;
    char* block = static_cast<char*>(address) - kBlockHeader;
    allocated -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
  }

  std::optional<std::size_t> decode(std::span<const char> in, std::size_t budget, const Out& out) {
    // Once the end is decoded, only empty input is accepted; any more bytes fail.
    if (ended) return in.empty() ? std::optional<std::size_t>(0) : std::nullopt;
    if (in.empty() && !pending) return 0;
    return coding == Coding::zlib ? inflateFrom(in, budget, out) : decompressFrom(in, budget, out);
  }

  std::optional<std::size_t> inflateFrom(std::span<const char> in, std::size_t budget, const Out& out) {
    // avail_in is a uInt, so at most UINT_MAX bytes go in per call; the returned count tells the
    // caller where to resume.
    const std::size_t n = std::min<std::size_t>(in.size(), UINT_MAX);
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zlib.avail_in = static_cast<uInt>(n);
    std::size_t madeInAll = 0;
    for (;;) {
      zlib.next_out = reinterpret_cast<Bytef*>(piece.get());
      zlib.avail_out = static_cast<uInt>(kMaximumPiece);
      const int result = inflate(&zlib, Z_NO_FLUSH);
      // Z_BUF_ERROR only means no progress could be made with the room and input given, so it is
      // not a failure.
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return std::nullopt;
      const std::size_t made = kMaximumPiece - zlib.avail_out;
      if (made > 0 && !out(std::span<const char>(piece.get(), made))) return std::nullopt;
      madeInAll += made;
      const std::size_t used = n - zlib.avail_in;
      if (result == Z_STREAM_END) {
        ended = true;
        pending = false;
        // Nothing may follow the stream's end.
        if (used != in.size()) return std::nullopt;
        return used;
      }
      // inflate() stops short of filling the piece only once it has taken all it was given; a full
      // piece may have more behind it.
      pending = zlib.avail_out == 0;
      // The budget is checked only after a whole piece, so a call may make up to one piece more
      // than it; a budget of 0 still makes one piece.
      if (!pending || madeInAll >= budget) return used;
    }
  }

  std::optional<std::size_t> decompressFrom(std::span<const char> in, std::size_t budget, const Out& out) {
    const auto* next = reinterpret_cast<const std::uint8_t*>(in.data());
    std::size_t available = in.size();
    std::size_t madeInAll = 0;
    for (;;) {
      auto* nextOut = reinterpret_cast<std::uint8_t*>(piece.get());
      std::size_t room = kMaximumPiece;
      const BrotliDecoderResult result =
          BrotliDecoderDecompressStream(brotli, &available, &next, &room, &nextOut, nullptr);
      if (result == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
      const std::size_t made = kMaximumPiece - room;
      if (made > 0 && !out(std::span<const char>(piece.get(), made))) return std::nullopt;
      madeInAll += made;
      const std::size_t used = in.size() - available;
      if (result == BROTLI_DECODER_RESULT_SUCCESS) {
        ended = true;
        pending = false;
        // As with zlib, bytes after the stream's end fail.
        if (available != 0) return std::nullopt;
        return used;
      }
      // Otherwise it needs more output (the piece is full: decode on) or more input (all is taken).
      pending = result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
      if (!pending || madeInAll >= budget) return used;
    }
  }

  const Coding coding;
  z_stream zlib{};
  BrotliDecoderState* brotli = nullptr;
  // What the coding's library has allocated and not freed.
  std::size_t allocated = 0;
  // The stream's end has been decoded.
  bool ended = false;
  // Decoded bytes may wait inside the coding's state for the input already taken.
  bool pending = false;
  // The single output buffer, reused for every piece: a span handed to `out` is overwritten by the
  // next piece.
  std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kMaximumPiece);
};

// A list of more than one coding is refused. gzip, x-gzip and deflate all map to zlib, whose
// stream is opened to detect a gzip or a zlib header itself.
std::optional<ContentCoding> ContentDecoder::codingOf(std::string_view contentEncoding) {
  int codings = 0;
  std::string_view word;
  forEachListElement(contentEncoding, [&](std::string_view element) {
    ++codings;
    word = element;
  });
  if (codings > 1) return std::nullopt;
  if (word.empty() || sameWord(word, "identity")) return ContentCoding::identity;
  if (sameWord(word, "gzip") || sameWord(word, "x-gzip") || sameWord(word, "deflate")) return ContentCoding::zlib;
  if (sameWord(word, "br")) return ContentCoding::brotli;
  return std::nullopt;
}

ContentDecoder ContentDecoder::forCoding(ContentCoding coding) {
  switch (coding) {
    case ContentCoding::zlib:
      return ContentDecoder(std::make_unique<Stream>(Stream::Coding::zlib));
    case ContentCoding::brotli:
      return ContentDecoder(std::make_unique<Stream>(Stream::Coding::brotli));
    case ContentCoding::identity:
      break;
  }
  // Identity needs no state: decode() passes the bytes on.
  return ContentDecoder(nullptr);
}

std::optional<ContentDecoder> ContentDecoder::forEncoding(std::string_view contentEncoding) {
  const auto coding = codingOf(contentEncoding);
  if (!coding) return std::nullopt;
  return forCoding(*coding);
}

ContentDecoder::ContentDecoder(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}
ContentDecoder::ContentDecoder(ContentDecoder&&) noexcept = default;
ContentDecoder& ContentDecoder::operator=(ContentDecoder&&) noexcept = default;
ContentDecoder::~ContentDecoder() = default;

// Decodes with no budget until all of `in` is taken and nothing waits; the loop is needed because
// one call may take less than `in` (the UINT_MAX cut).
bool ContentDecoder::feed(std::span<const char> in, const std::function<bool(std::span<const char>)>& out) {
  while (!stopped_) {
    const auto used = decode(in, SIZE_MAX, out);
    if (!used) return false;
    in = in.subspan(*used);
    if (in.empty() && !pending()) return true;
  }
  return false;
}

std::optional<std::size_t> ContentDecoder::decode(std::span<const char> in, std::size_t budget,
                                                  const std::function<bool(std::span<const char>)>& out) {
  if (stopped_ || finished_) return std::nullopt;
  std::optional<std::size_t> used;
  if (stream_) {
    used = stream_->decode(in, budget, out);
  } else if (passOn(in, out)) {
    used = in.size();
  }
  // Any failure stops the decoder; every later decode() refuses.
  stopped_ = !used;
  return used;
}

bool ContentDecoder::pending() const { return stream_ != nullptr && stream_->pending && !stopped_; }

// For a coded stream, the Stream itself, its piece buffer and what the library holds now; 0 for
// identity.
std::size_t ContentDecoder::stateBytes() const {
  return stream_ == nullptr ? 0 : sizeof(Stream) + kMaximumPiece + stream_->allocated;
}

// True only when nothing failed and a coded stream reached its end, so a truncated compressed body
// fails here; after it decode() refuses.
bool ContentDecoder::finish() {
  finished_ = true;
  return !stopped_ && (stream_ == nullptr || stream_->ended);
}

}  // namespace talvex::gateway::internal
