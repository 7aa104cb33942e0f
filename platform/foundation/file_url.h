// File URLs as text: what URL(fileURLWithPath:).absoluteString gives for a path, and the path
// back from such a text.
//
// Free functions without shared state; safe from any thread.
#ifndef PLATFORM_FOUNDATION_FILE_URL_H_
#define PLATFORM_FOUNDATION_FILE_URL_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// "file://" followed by the absolute path, each byte other than letters, digits, "-._~/"
// percent-encoded ("/tmp/a b" gives "file:///tmp/a%20b"). A relative path is taken from the
// current folder.
std::string fileURLString(const std::filesystem::path& path);

// The path of a "file://" URL text with an absolute path (percent-escapes decoded; a query or a
// fragment is cut off), or nullopt when the text is no such URL, an escape is broken or the path
// holds a NUL character.
std::optional<std::filesystem::path> pathFromFileURL(std::string_view text);

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_FILE_URL_H_
