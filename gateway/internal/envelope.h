// The gateway's side of the body cipher: AES-256-CBC over the key text's UTF-16LE bytes with an
// all-zero initialization vector, carried as Base64 text.
//
// Thread contract: an Envelope is immutable after construction and may be shared across threads.
#ifndef GATEWAY_INTERNAL_ENVELOPE_H_
#define GATEWAY_INTERNAL_ENVELOPE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvex::gateway::internal {

// Standard Base64 with "=" padding and no line breaks.
std::string base64Encode(std::string_view bytes);
// Strict decoding: any character outside the alphabet (line breaks included) or a bad length fails.
std::optional<std::string> base64Decode(std::string_view text);

class Envelope {
 public:
  // Nullopt when the key text does not give exactly 32 UTF-16LE bytes (16 characters of the BMP).
  static std::optional<Envelope> fromKeyText(std::string_view keyText);

  // Base64 of the cipher text of `plain`.
  std::optional<std::string> seal(std::string_view plain) const;
  // The plain bytes of a Base64 cipher text, or nullopt when it does not open.
  std::optional<std::string> open(std::string_view base64) const;

 private:
  std::array<std::uint8_t, 32> key_{};
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_ENVELOPE_H_
