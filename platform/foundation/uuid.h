// Stand-in for Foundation's UUID: random (version 4) identifiers and their text.
// Safe from any thread.
#ifndef PLATFORM_FOUNDATION_UUID_H_
#define PLATFORM_FOUNDATION_UUID_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

class UUID {
 public:
  // A new random identifier (RFC 4122 version 4, variant 1) from the system's secure random source.
  UUID();

  // The text as Foundation prints it: 36 characters, upper-case hexadecimal digits in the
  // groups 8-4-4-4-12, e.g. "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
  std::string uuidString() const;
  // UUID(uuidString:): the identifier of a 36-character text in that form (either case);
  // nullopt for any other text.
  static std::optional<UUID> fromString(std::string_view text);

  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

  friend bool operator==(const UUID&, const UUID&) = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_UUID_H_
