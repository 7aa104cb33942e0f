// A request body's Content-Encoding, undone as the body arrives.
//
// The decoded bytes are handed out as they are made, in pieces of at most kMaximumPiece, and never
// gathered here: the caller counts each piece against its bound before it keeps it, so that a body
// that inflates far past the bound (a megabyte of gzip makes a gigabyte of zeros) never exists
// whole, and its decoding stops at the first piece the caller refuses. Besides its piece, a decoder
// holds its coding's window: 32 KiB for zlib; for brotli, as much as the stream declares and has
// decoded, up to 16 MiB; what the coding's library allocates is counted (stateBytes()). decode()
// stops after a bounded number of decoded bytes, so that its caller can serve others between slices
// of one body.
//
// Thread contract: one decoder serves one body, on one thread at a time.
#ifndef GATEWAY_INTERNAL_CONTENT_DECODING_H_
#define GATEWAY_INTERNAL_CONTENT_DECODING_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace talvex::gateway::internal {

// The codings a request body may come in: the bytes as sent, zlib's (gzip, deflate), brotli's.
enum class ContentCoding { identity, zlib, brotli };

class ContentDecoder {
 public:
  // The most bytes handed out at once.
  static constexpr std::size_t kMaximumPiece = 64 * 1024;

  // The coding a Content-Encoding header's value names, as forEncoding() takes it; nullopt for any
  // other value. The value is a list (RFC 9110 8.4), its empty elements no coding: "" and " , "
  // name none, "gzip," names gzip, "gzip, br" is a list of two.
  static std::optional<ContentCoding> codingOf(std::string_view contentEncoding);
  static ContentDecoder forCoding(ContentCoding coding);

  // The decoder for a Content-Encoding header's value: none or "identity" (the bytes as sent);
  // "gzip", "x-gzip" and "deflate" (zlib, which takes a gzip or a zlib header on either); "br"
  // (brotli). The word is matched whatever its case and the blanks around it. nullopt for any other
  // value, a list of codings among them ("gzip, br"): the gateway answers 415. Several
  // Content-Encoding fields of a request are one list (admitHead()).
  static std::optional<ContentDecoder> forEncoding(std::string_view contentEncoding);

  ContentDecoder(ContentDecoder&&) noexcept;
  ContentDecoder& operator=(ContentDecoder&&) noexcept;
  ~ContentDecoder();

  // Whether the bytes are handed out as they were sent (no Content-Encoding, or identity).
  bool passesThrough() const { return stream_ == nullptr; }

  // Decodes `in`, the next bytes of the body as sent, and hands what it decodes to `out` in order,
  // in pieces of at most kMaximumPiece; `out` returns false to stop the decoding. False when the
  // bytes are broken, when they follow the end of the encoded stream, or when `out` returned false:
  // nothing more is handed out then, and every later call returns false.
  bool feed(std::span<const char> in, const std::function<bool(std::span<const char>)>& out);

  // Decodes from `in` until all of it is taken or `budget` decoded bytes or more were handed out to
  // `out` (in pieces of at most kMaximumPiece), and returns how many bytes of `in` it took: the
  // rest, and pending() output, are for a later call. nullopt as feed() returns false.
  std::optional<std::size_t> decode(std::span<const char> in, std::size_t budget,
                                    const std::function<bool(std::span<const char>)>& out);
  // Whether decoded bytes wait for a later decode() (with no more input, or more).
  bool pending() const;
  // What the decoder holds besides what it handed out: its coding's own allocations (zlib's state
  // and window; brotli's state, window and ring buffer, up to 16 MiB) and its piece.
  std::size_t stateBytes() const;

  // Ends the body: true only when the encoded stream ended exactly where the body did (not when it
  // was cut short, or feed() returned false). feed() refuses any byte after it.
  bool finish();

 private:
  // The zlib or brotli state of an encoded body, and the piece it decodes into.
  struct Stream;

  explicit ContentDecoder(std::unique_ptr<Stream> stream);

  // Null when the bytes pass through.
  std::unique_ptr<Stream> stream_;
  // feed() returned false.
  bool stopped_ = false;
  bool finished_ = false;
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_CONTENT_DECODING_H_
