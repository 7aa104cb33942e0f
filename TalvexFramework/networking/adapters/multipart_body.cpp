/*
 * Appends the pieces of a multipart/form-data body to a caller's string, and reads the file that a
 * "record" value names. Each part is an opening boundary line, its headers, an empty line, the
 * content and a CRLF; the caller writes the closing line once, after the last part.
 */
#include "TalvexFramework/networking/adapters/multipart_body.h"

#include <filesystem>

#include "platform/foundation/file_manager.h"
#include "platform/foundation/file_url.h"

namespace talvex::internal {

namespace {

// Multipart lines end in CRLF; two in a row end a part's headers.
constexpr std::string_view kCRLF = "\r\n";

}  // namespace

// Written before each part; the append functions for parts do not write it.
void appendOpeningLine(std::string& body, std::string_view boundary) {
  body.append("--").append(boundary).append(kCRLF);
}

// The trailing "--" ends the body.
void appendClosingLine(std::string& body, std::string_view boundary) {
  body.append("--").append(boundary).append("--").append(kCRLF);
}

// For key "name" and value "Ann" this appends: Content-Disposition: form-data; name="name", CRLF,
// CRLF, Ann, CRLF.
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
  std::optional<std::filesystem::path> path = platform::foundation::pathFromFileURL(fileURL);
  if (!path) return std::nullopt;
  return platform::foundation::FileManager::contents(*path, kMaxRecordFileSize);
}

}  // namespace talvex::internal
