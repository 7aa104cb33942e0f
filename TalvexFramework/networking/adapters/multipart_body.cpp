#include "TalvexFramework/networking/adapters/multipart_body.h"

#include <filesystem>

#include "platform/foundation/file_manager.h"

namespace talvex::internal {

namespace {

constexpr std::string_view kCRLF = "\r\n";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a "file://" URL, or nullopt when the text is none or a percent-escape is broken.
std::optional<std::string> filePath(std::string_view url) {
  constexpr std::string_view kScheme = "file://";
  if (url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view encoded = url.substr(kScheme.size());
  if (encoded.empty() || encoded.front() != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == '?' || c == '#') break;
    if (c != '%') {
      path.push_back(c);
      continue;
    }
    if (i + 2 >= encoded.size()) return std::nullopt;
    int high = hexValue(encoded[i + 1]);
    int low = hexValue(encoded[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

}  // namespace

void appendOpeningLine(std::string& body, std::string_view boundary) {
  body.append("--").append(boundary).append(kCRLF);
}

void appendClosingLine(std::string& body, std::string_view boundary) {
  body.append("--").append(boundary).append("--").append(kCRLF);
}

void appendTextPart(std::string& body, std::string_view key, std::string_view value) {
  body.append("Content-Disposition: form-data; name=\"").append(key).append("\"").append(kCRLF).append(kCRLF);
  body.append(value).append(kCRLF);
}

void appendVideoPart(std::string& body, const platform::foundation::Data& bytes) {
  body.append("Content-Disposition: form-data; name=\"record\"; filename=\"livenses.mp4\"").append(kCRLF);
  body.append("Content-Type: video/mp4").append(kCRLF).append(kCRLF);
  body.append(bytes.begin(), bytes.end()).append(kCRLF);
}

void appendEncryptedPart(std::string& body, std::string_view cipherText) {
  body.append("Content-Disposition: form-data; name=\"Data\"").append(kCRLF).append(kCRLF);
  body.append(cipherText).append(kCRLF);
}

std::optional<platform::foundation::Data> readRecordFile(std::string_view fileURL) {
  std::optional<std::string> path = filePath(fileURL);
  if (!path) return std::nullopt;
  if (!platform::foundation::FileManager::isRegularFile(*path)) return std::nullopt;
  return platform::foundation::FileManager::contents(*path);
}

}  // namespace talvex::internal
