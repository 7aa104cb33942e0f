#include "gateway_load/bodies.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <brotli/decode.h>
#include <brotli/encode.h>
#include <zlib.h>

namespace gateway_load {

// Appends `length` bytes of digits to `body`, as the block "0123456789..." repeated.
Body& addDigits(Body& body, std::uint64_t length) {
  static const std::string block = [] {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "0123456789";
    return text;
  }();
  body.add(block, length / block.size());
  return body.add(block.substr(0, length % block.size()));
}

// A JSON object whose member `name` holds `length` digits, after the members `before`.
Body jsonWithLongMember(std::string before, std::string_view name, std::uint64_t length) {
  Body body;
  body.add(std::move(before) + "\"" + std::string(name) + "\":\"");
  return std::move(addDigits(body, length).add("\"}"));
}

// The payload log's JSON text of a message of digits, `length` bytes in all.
Body payloadOfLength(std::uint64_t length) { return jsonWithLongMember("{", "message", length - 14); }

Body imageUpload(std::uint64_t length) {
  static const std::string block = [] {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "QUFB";  // "AAA"
    return text;
  }();
  constexpr std::string_view kOpen = R"({"image":")";
  constexpr std::string_view kClose = R"("})";
  const std::uint64_t text = length - kOpen.size() - kClose.size();
  Body body;
  body.add(std::string(kOpen)).add(block, text / block.size()).add(block.substr(0, text % block.size()));
  return std::move(body.add(std::string(kClose)));
}

// An envelope for the encrypted port's payload log, `length` bytes in all: the JSON object
// {"data": …} whose member is the sealed text of the JSON text of a message of digits, as long as
// fits (blanks after its "{" make up the length).
Body envelopeOfLength(std::uint64_t length) {
  constexpr std::string_view kOpen = R"("data":")";
  constexpr std::string_view kClose = R"("})";
  const std::uint64_t room = length - 1 - kOpen.size() - kClose.size();
  // The payload log's text of n digits is n + 14 bytes; this many fit whatever the padding.
  std::uint64_t digits = (room - 4) / 4 * 3 - 16 - 14 - 1;
  while (SealedText::lengthFor(digits + 1 + 14) <= room) ++digits;
  const std::uint64_t text = SealedText::lengthFor(digits + 14);
  auto sealed = std::make_shared<SealedText>(payloadOfLength(digits + 14));
  std::string opening(1 + room - text, ' ');
  opening.front() = '{';
  opening += kOpen;
  return std::move(Body()
                       .add(std::move(opening))
                       .add(text, [sealed](char* out, std::size_t n) { sealed->make(out, n); })
                       .add(std::string(kClose)));
}

// The raw deflate text of `input` from a deflate stream of its own, flushed to a byte boundary and
// not final: such texts follow each other as one stream, as no back-reference reaches before its
// own text's start.
std::string deflatedAlone(std::string_view input, int flush) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string out(deflateBound(&stream, input.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, flush);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != (flush == Z_FINISH ? Z_STREAM_END : Z_OK) || stream.avail_in != 0) {
    throw std::runtime_error("deflate failed");
  }
  return out;
}

std::string littleEndian32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
  return bytes;
}

// A gzip text of `prefix` followed by `mebibytes` MiB of "A": the one compressed MiB repeated, each
// copy from a deflate stream of its own, and the trailer's CRC-32 combined from the pieces'.
Body gzipText(std::string_view prefix, std::uint64_t mebibytes) {
  const std::string letters(kMiB, 'A');
  const std::string start = deflatedAlone(prefix, Z_SYNC_FLUSH);
  const std::string mebibyte = deflatedAlone(letters, Z_SYNC_FLUSH);
  const std::string end = deflatedAlone("", Z_FINISH);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(prefix.data()), static_cast<uInt>(prefix.size()));
  const uLong mebibyteCrc = crc32(0, reinterpret_cast<const Bytef*>(letters.data()), static_cast<uInt>(kMiB));
  for (std::uint64_t i = 0; i < mebibytes; ++i) crc = crc32_combine(crc, mebibyteCrc, static_cast<z_off_t>(kMiB));
  const std::uint64_t inflated = prefix.size() + mebibytes * kMiB;
  // ID1 ID2, deflate, no flags, no time, no extra flags, Unix.
  const std::string header("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
  return std::move(Body()
                       .add(header + start)
                       .add(mebibyte, mebibytes)
                       .add(end + littleEndian32(static_cast<std::uint32_t>(crc)) +
                            littleEndian32(static_cast<std::uint32_t>(inflated & 0xffffffffu))));
}

// A gzip text of a small liveness-video form followed by `mebibytes` MiB of "A" past its closing
// boundary.
Body gzipForm(std::uint64_t mebibytes) { return gzipText(std::string(kVideoPart) + std::string(kFormEnd), mebibytes); }

BrotliText brotliText(std::string_view prefix, std::uint64_t mebibytes, std::uint64_t flushAfter) {
  std::unique_ptr<BrotliEncoderState, void (*)(BrotliEncoderState*)> encoder(
      BrotliEncoderCreateInstance(nullptr, nullptr, nullptr), BrotliEncoderDestroyInstance);
  if (!encoder || !BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_QUALITY, 5) ||
      !BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_LGWIN, 24)) {
    throw std::runtime_error("no brotli encoder");
  }
  BrotliText made;
  const auto feed = [&](std::string_view input, BrotliEncoderOperation operation) {
    std::size_t availableIn = input.size();
    const auto* nextIn = reinterpret_cast<const std::uint8_t*>(input.data());
    do {
      std::array<std::uint8_t, 64 * 1024> out;
      std::size_t availableOut = out.size();
      std::uint8_t* nextOut = out.data();
      if (!BrotliEncoderCompressStream(encoder.get(), operation, &availableIn, &nextIn, &availableOut, &nextOut,
                                       nullptr)) {
        throw std::runtime_error("brotli failed");
      }
      made.text.append(reinterpret_cast<const char*>(out.data()), out.size() - availableOut);
    } while (availableIn > 0 || BrotliEncoderHasMoreOutput(encoder.get()) ||
             (operation == BROTLI_OPERATION_FINISH && !BrotliEncoderIsFinished(encoder.get())));
  };
  const std::string letters(kMiB, 'A');
  feed(prefix, BROTLI_OPERATION_PROCESS);
  for (std::uint64_t i = 0; i < mebibytes; ++i) {
    feed(letters, BROTLI_OPERATION_PROCESS);
    if (i + 1 == flushAfter) {
      feed("", BROTLI_OPERATION_FLUSH);
      made.flushedLength = made.text.size();
    }
  }
  feed("", BROTLI_OPERATION_FINISH);
  return made;
}

std::string brotliOfLeaningText(std::string_view prefix, std::size_t length) {
  std::string text(prefix);
  std::mt19937 random(7);
  std::geometric_distribution<int> step(0.08);
  unsigned char last = 0;
  for (std::size_t i = 0; i < length; ++i) {
    last = static_cast<unsigned char>(0x20 + (last % 64 + step(random)) % 90);
    text.push_back(static_cast<char>(last));
  }
  std::size_t size = BrotliEncoderMaxCompressedSize(text.size());
  std::string compressed(size, '\0');
  if (BrotliEncoderCompress(5, 24, BROTLI_MODE_GENERIC, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()),
                            &size, reinterpret_cast<std::uint8_t*>(compressed.data())) == BROTLI_FALSE) {
    throw std::runtime_error("brotli failed");
  }
  compressed.resize(size);
  return compressed;
}

namespace {

// An allocator for the brotli decoder that counts what it holds.
struct CountedBytes {
  std::size_t held = 0;
};
constexpr std::size_t kBlockHeader = 16;  // keeps malloc's alignment

void* countedAllocate(void* opaque, std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + kBlockHeader));
  if (block == nullptr) return nullptr;
  *block = size;
  static_cast<CountedBytes*>(opaque)->held += size;
  return reinterpret_cast<char*>(block) + kBlockHeader;
}

void countedFree(void* opaque, void* address) {
  if (address == nullptr) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(address) - kBlockHeader);
  static_cast<CountedBytes*>(opaque)->held -= *block;
  std::free(block);
}

// Decodes the first `length` bytes of `text` with a decoder of its own: the bytes it made, and in
// `held` what the decoder holds after.
std::size_t decodedFromStart(std::string_view text, std::size_t length, std::size_t& held) {
  CountedBytes counted;
  BrotliDecoderState* state = BrotliDecoderCreateInstance(countedAllocate, countedFree, &counted);
  if (state == nullptr) throw std::runtime_error("no brotli decoder");
  std::size_t availableIn = length;
  const auto* nextIn = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t total = 0;
  BrotliDecoderResult result;
  do {
    std::array<std::uint8_t, 64 * 1024> out;
    std::size_t availableOut = out.size();
    std::uint8_t* nextOut = out.data();
    result = BrotliDecoderDecompressStream(state, &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
    total += out.size() - availableOut;
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  held = counted.held;
  BrotliDecoderDestroyInstance(state);
  return total;
}

}  // namespace

BrotliCut brotliCutBeforeOutput(std::string_view text) {
  // The bytes made only grow with the length taken: the longest start that makes none, by halving.
  std::size_t none = 0, some = text.size();
  std::size_t held = 0;
  while (some - none > 1) {
    const std::size_t middle = (none + some) / 2;
    if (decodedFromStart(text, middle, held) == 0) {
      none = middle;
    } else {
      some = middle;
    }
  }
  BrotliCut cut;
  cut.length = none;
  decodedFromStart(text, none, cut.decoderBytes);
  return cut;
}

std::string bytesOf(Body body) {
  std::string bytes(body.length(), '\0');
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t n = body.next(bytes.data() + at, bytes.size() - at);
    if (n == 0) break;
    at += n;
  }
  bytes.resize(at);
  return bytes;
}

std::string sealedText(std::string_view plain) {
  SealedText sealed(std::move(Body().add(std::string(plain))));
  std::string text(SealedText::lengthFor(plain.size()), '\0');
  sealed.make(text.data(), text.size());
  return text;
}

}  // namespace gateway_load
