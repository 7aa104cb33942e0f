// The gateway's side of the body cipher: AES-256-CBC over the key text's UTF-16LE bytes with an
// all-zero initialization vector, carried as Base64 text in the member "data" of a JSON object.
//
// An envelope is read by the gateway's one JSON reader (readJson() in request_json.h), so it is JSON
// to the envelope exactly when it is to the rest of the gateway, and never written to: envelopeData()
// moves the text of "data" out of the parser without building the JSON value, and
// Envelope::openInPlace() decodes and decrypts that text in its own buffer.
//
//   std::optional<std::string> plain = envelope.openBody(body);
//
// Opening an envelope of n bytes takes besides it the text of "data" (at most n, made in a buffer of
// its length) and the reader's few kilobytes; the plain text it opens to is that buffer cut to at
// most 3/4 of n, which is then read as JSON (jsonReadingPeak()). envelopeOpeningPeak() gives the
// bound. Measured with a counting allocator, a 100 MB envelope: opened at 1.00 times its length
// besides it; opened and its plain text (a 75 MB picture) read, 1.75 times.
//
// Thread contract: an Envelope is immutable after construction and may be shared across threads;
// the free functions keep no state.
#ifndef GATEWAY_INTERNAL_ENVELOPE_H_
#define GATEWAY_INTERNAL_ENVELOPE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gateway/internal/request_json.h"
#include "platform/foundation/base64.h"

namespace talvex::gateway::internal {

// An envelope is an object with one member: arrays and objects open one inside another (the
// outermost counted) and object members (each key, at any depth) past these are no envelope.
inline constexpr std::size_t kMaxEnvelopeNesting = 256;
inline constexpr std::size_t kMaxEnvelopeMembers = 32;
// Texts of an envelope longer than this are made aside from its bytes (readJson()).
inline constexpr std::size_t kLongEnvelopeText = 4096;

// The text of the member "data" of the object `body` (of the last one when the key comes more than
// once), read without building the value: nothing of the body but that text is kept. Nullopt when
// the body is no JSON, no object, past a bound above, or its "data" is missing or not a text.
std::optional<std::string> envelopeData(std::string_view body);

// The bytes opening an envelope of `length` bytes and then reading its plain text as a request's JSON
// take at most besides the envelope: its "data" text and the reader's bookkeeping, then the plain
// text (three quarters of the envelope, in the buffer of "data") and what reading it takes.
constexpr std::size_t envelopeOpeningPeak(std::size_t length) {
  // The "data" text; the pre-pass's 32 bytes for each text past kLongEnvelopeText; the parser's
  // short tokens.
  const std::size_t opening = length + length / 128 + (1u << 20);
  // The plain text in the buffer of "data", and its value.
  const std::size_t reading = length + jsonReadingPeak(length / 4 * 3);
  return opening > reading ? opening : reading;
}

class Envelope {
 public:
  // Nullopt when the key text does not give exactly 32 UTF-16LE bytes (16 characters of the BMP).
  static std::optional<Envelope> fromKeyText(std::string_view keyText);

  // Base64 of the cipher text of `plain`.
  std::optional<std::string> seal(std::string_view plain) const;
  // The plain bytes of a Base64 cipher text, or nullopt when it does not open: Base64 as
  // platform::foundation::base64Decoded() takes it, whole blocks of cipher text, and padding that
  // checks out.
  std::optional<std::string> open(std::string_view base64) const;
  // The same, worked out in the text's own buffer: the Base64 is decoded into its front piece by
  // piece (platform::foundation::base64DecodeInPlace()) and the cipher text decrypted where it lies, so the result is
  // `base64`'s buffer cut to the plain bytes and no second buffer of its size is ever taken.
  std::optional<std::string> openInPlace(std::string base64) const;
  // The plain bytes of the envelope `body` ({"data": "<Base64>"}, read as envelopeData() reads it),
  // or nullopt when it is no envelope or does not open. `body` is only read.
  std::optional<std::string> openBody(std::string_view body) const;

 private:
  std::array<std::uint8_t, 32> key_{};
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_ENVELOPE_H_
