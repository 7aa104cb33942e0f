#include "platform/foundation/file_url.h"

namespace platform::foundation {
namespace {

constexpr std::string_view kScheme = "file://";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool keptAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string fileURLString(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text(kScheme);
  for (unsigned char c : std::filesystem::absolute(path).string()) {
    if (keptAsIs(c)) {
      text.push_back(static_cast<char>(c));
    } else {
      text.push_back('%');
      // High nibble, then low nibble: a space, byte 0x20, gives "%20".
      text.push_back(kHex[c >> 4]);
      text.push_back(kHex[c & 0xF]);
    }
  }
  return text;
}

std::optional<std::filesystem::path> pathFromFileURL(std::string_view text) {
  if (text.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view encoded = text.substr(kScheme.size());
  if (encoded.empty() || encoded.front() != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == '?' || c == '#') break;
    if (c != '%') {
      path.push_back(c);
      continue;
    }
    // An escape needs two more characters, so "%4" at the end of the text fails instead of reading
    // past it.
    if (i + 2 >= encoded.size()) return std::nullopt;
    int high = hexValue(encoded[i + 1]);
    int low = hexValue(encoded[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  // A decoded "%00" would cut the path short at the NUL, so such text is refused.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(path);
}

}  // namespace platform::foundation
