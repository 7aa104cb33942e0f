/*
 * Reads a host input file as text through the platform file manager's size-capped read, and turns
 * each read failure kind into a message that names the file by the caller's `what` text.
 */
#include "examples/host/host_files.h"

#include "platform/foundation/file_manager.h"

namespace talvex::host {

std::expected<std::string, std::string> readHostFile(const std::filesystem::path& path, std::size_t maximumSize,
                                                     std::string_view what) {
  using platform::foundation::FileReadFailure;
  auto bytes = platform::foundation::FileManager::read(path, maximumSize);
  if (bytes) return std::string(bytes->begin(), bytes->end());
  switch (bytes.error()) {
    case FileReadFailure::tooLarge:
      return std::unexpected(std::string(what) + " is longer than " + std::to_string(maximumSize) + " bytes");
    case FileReadFailure::notRegularFile:
      return std::unexpected("cannot read " + std::string(what) + ": not a regular file");
    // The unreadable case breaks out of the switch to the generic "cannot read" message below.
    case FileReadFailure::unreadable:
      break;
  }
  return std::unexpected("cannot read " + std::string(what));
}

}  // namespace talvex::host
