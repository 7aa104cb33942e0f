// Internal pieces of the multipart form bodies that both request adapters write.
//
// Thread contract: pure functions; safe from any thread.
#ifndef TALVEXFRAMEWORK_NETWORKING_ADAPTERS_MULTIPART_BODY_H_
#define TALVEXFRAMEWORK_NETWORKING_ADAPTERS_MULTIPART_BODY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/data.h"

namespace talvex::internal {

inline constexpr std::string_view kRecordKey = "record";

// Appends "--<boundary>\r\n".
void appendOpeningLine(std::string& body, std::string_view boundary);
// Appends "--<boundary>--\r\n".
void appendClosingLine(std::string& body, std::string_view boundary);
// Appends the text part of `key` with `value` and its line end.
void appendTextPart(std::string& body, std::string_view key, std::string_view value);
// Appends the "record" video part holding `bytes` and its line end.
void appendVideoPart(std::string& body, const platform::foundation::Data& bytes);
// Appends the "Data" part holding `cipherText` and its line end.
void appendEncryptedPart(std::string& body, std::string_view cipherText);

// The largest file a "record" value names that is read: the capture files it names (the liveness
// video's copy, a face picture) are at most 64 MiB.
inline constexpr std::uintmax_t kMaxRecordFileSize = 64u << 20;

// The bytes of the file that a "record" value names: a "file://" URL of an absolute path
// (percent-escapes decoded) that is an existing regular file of at most kMaxRecordFileSize bytes and
// can be read; nullopt otherwise.
std::optional<platform::foundation::Data> readRecordFile(std::string_view fileURL);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_NETWORKING_ADAPTERS_MULTIPART_BODY_H_
