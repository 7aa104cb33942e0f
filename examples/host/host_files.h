// The host's own input files (a script, the tenant secret), read within a maximum.
//
// Thread contract: free of shared state; safe from any thread.
#ifndef EXAMPLES_HOST_HOST_FILES_H_
#define EXAMPLES_HOST_HOST_FILES_H_

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace talvex::host {

// The text of the regular file at `path` when it holds at most `maximumSize` bytes, read no further
// than that whatever size the file reports. Otherwise a message that names the file as `what`
// ("the script /a/b.json"): "cannot read <what>" (with ": not a regular file" for a folder, FIFO or
// device, which is never waited on), or "<what> is longer than <maximumSize> bytes".
std::expected<std::string, std::string> readHostFile(const std::filesystem::path& path, std::size_t maximumSize,
                                                     std::string_view what);

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_HOST_FILES_H_
