// Stand-in for the parts of FileManager that the framework uses: existence checks, removal,
// atomic writes and reads of whole files, and private folders.
//
// Every member is a static function with no shared state; safe from any thread. Paths are
// used as given: callers that take a file name from outside check it with isPlainFileName.
#ifndef PLATFORM_FOUNDATION_FILE_MANAGER_H_
#define PLATFORM_FOUNDATION_FILE_MANAGER_H_

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "platform/foundation/data.h"

namespace platform::foundation {

// True when `name` names one entry of a folder: not empty, not "." or "..", and free of the
// path separator "/" and of NUL characters. Such a name appended to a folder stays inside it.
bool isPlainFileName(std::string_view name);

// How a read treats a symbolic link in the last step of its path.
enum class FileLinks { follow, refuse };

// Why FileManager::read gave no bytes.
enum class FileReadFailure {
  unreadable,      // missing, not permitted, or an error while reading
  notRegularFile,  // a folder, FIFO, device or socket; or a link that is not followed
  tooLarge,        // more bytes than the reader's maximum
};

class FileManager {
 public:
  FileManager() = delete;

  // True when something exists at `path`; symbolic links are followed (a dangling link is nothing).
  static bool fileExists(const std::filesystem::path& path);

  // True when `path` is (or links to) a regular file.
  static bool isRegularFile(const std::filesystem::path& path);

  // Removes the file, link or folder (with its contents) at `path`. Returns false when nothing
  // was there or the removal failed; a link is removed, never what it points to.
  static bool removeItem(const std::filesystem::path& path);

  // Replaces the file at `path` with `bytes` so that a reader sees either the old or the new
  // contents, never a mix: the bytes go to a temporary file in the same folder, which gets
  // `permissions`, is flushed to disk and then renamed over `path`. Returns false (and leaves
  // the old file untouched) when any step fails. The folder must exist.
  static bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                   std::filesystem::perms::owner_write);

  // The whole contents of the regular file at `path`, read up to `maximumSize` bytes whatever size
  // the file reports (the kernel's files report 0 and may never end): a file that holds more is
  // refused as soon as the read passes the maximum, and no buffer grows past it. A FIFO or device
  // is never opened for a read that could wait (notRegularFile). With FileLinks::refuse a symbolic
  // link at `path` is not followed (notRegularFile), for the files a program keeps for itself.
  // Every caller names the maximum of its input.
  static std::expected<Data, FileReadFailure> read(const std::filesystem::path& path, std::uintmax_t maximumSize,
                                                   FileLinks links = FileLinks::follow);

  // read() for callers that need no reason: nullopt on any failure.
  static std::optional<Data> contents(const std::filesystem::path& path, std::uintmax_t maximumSize,
                                      FileLinks links = FileLinks::follow);

  // Makes way for a new file at `path` when what is there is no regular file (a link, a folder, a
  // FIFO or device), as a damaged file is made way for: an empty folder is removed, anything else
  // is renamed to a fresh name in the same folder ("<name>.damaged-XXXXXXXX", never over an
  // existing entry). No link is followed and nothing is deleted but an empty folder. True when
  // nothing or a regular file is at `path` afterwards.
  static bool setAsideUnlessRegularFile(const std::filesystem::path& path);

  // Creates `path` and its missing parents, each new folder with mode 0700 (owner only).
  // Folders that exist already keep their mode. Returns true when `path` is a folder afterwards.
  static bool createPrivateDirectories(const std::filesystem::path& path);
};

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_FILE_MANAGER_H_
