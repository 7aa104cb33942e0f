#include "platform/foundation/file_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/foundation/uuid.h"

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename inside `folder` durable.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reads the open file `fd` whole, up to `maximumSize` bytes. One read of the size the file has now,
// then whatever it gained meanwhile (up to the bound): a large picture is read in one go into one
// buffer, never grown piece by piece. Once the buffer is full, a small read tells the file's end
// from bytes it gained, so that a file that did not grow is never given a larger buffer (which
// would hold up to twice its size for nothing). A file that reports less than it holds (the
// kernel's files report 0) grows the buffer by doubling, each time reserved exactly, so that no
// allocation passes the bound.
std::expected<Data, FileReadFailure> readOpenFile(int fd, std::uintmax_t maximumSize) {
  struct stat status{};
  if (::fstat(fd, &status) != 0) return std::unexpected(FileReadFailure::unreadable);
  if (!S_ISREG(status.st_mode)) return std::unexpected(FileReadFailure::notRegularFile);
  if (static_cast<std::uintmax_t>(status.st_size) > maximumSize) return std::unexpected(FileReadFailure::tooLarge);
  Data data(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == data.size()) {
      std::uint8_t probe[4096];
      const ssize_t extra = ::read(fd, probe, sizeof probe);
      if (extra < 0 && errno == EINTR) continue;
      if (extra < 0) return std::unexpected(FileReadFailure::unreadable);
      if (extra == 0) break;
      const std::size_t gained = static_cast<std::size_t>(extra);
      if (static_cast<std::uintmax_t>(filled) + gained > maximumSize) return std::unexpected(FileReadFailure::tooLarge);
      const std::size_t grown = std::max({data.size() * 2, std::size_t{4096}, filled + gained});
      const auto size = static_cast<std::size_t>(std::min<std::uintmax_t>(grown, maximumSize));
      // resize() alone may take up to twice the size it is asked for.
      data.reserve(size);
      data.resize(size);
      std::memcpy(data.data() + filled, probe, gained);
      filled += gained;
      continue;
    }
    const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::unexpected(FileReadFailure::unreadable);
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  data.resize(filled);
  return data;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool FileManager::fileExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool FileManager::isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileManager::removeItem(const fs::path& path) {
  std::error_code ec;
  auto removed = fs::remove_all(path, ec);
  return !ec && removed != static_cast<std::uintmax_t>(-1) && removed > 0;
}

bool FileManager::writeAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, fs::perms permissions) {
  const fs::path folder = path.parent_path();
  // Built piece by piece: GCC 12 reports a false -Wrestrict for `"." + std::string(...)`.
  std::string name = ".";
  name.append(path.filename().string()).append(".tmp-XXXXXX");
  std::string temp = (folder / name).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, static_cast<mode_t>(permissions)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

std::expected<Data, FileReadFailure> FileManager::read(const fs::path& path, std::uintmax_t maximumSize,
                                                       FileLinks links) {
  // Opened without waiting on a writer, then checked on what was opened, so nothing swapped in
  // between the check and the read is read.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (links == FileLinks::refuse) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    // With O_NOFOLLOW, ELOOP is the link at the path's end.
    const bool refusedLink = links == FileLinks::refuse && errno == ELOOP;
    return std::unexpected(refusedLink ? FileReadFailure::notRegularFile : FileReadFailure::unreadable);
  }
  std::expected<Data, FileReadFailure> result = readOpenFile(fd, maximumSize);
  ::close(fd);
  return result;
}

std::optional<Data> FileManager::contents(const fs::path& path, std::uintmax_t maximumSize, FileLinks links) {
  std::expected<Data, FileReadFailure> bytes = read(path, maximumSize, links);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

bool FileManager::setAsideUnlessRegularFile(const fs::path& path) {
  struct stat status{};
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT;
  if (S_ISREG(status.st_mode)) return true;
  // rmdir follows no link and removes only an empty folder.
  if (S_ISDIR(status.st_mode) && ::rmdir(path.c_str()) == 0) return true;
  const fs::path folder = path.parent_path();
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::string name = path.filename().string();
    name.append(".damaged-").append(UUID().uuidString().substr(0, 8));
    const fs::path aside = folder / name;
    // The rename moves the entry itself (a link stays a link) and never replaces what has the new
    // name.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool FileManager::createPrivateDirectories(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::path built;
  for (const auto& part : path) {
    built /= part;
    if (fs::is_directory(built, ec)) continue;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return fs::is_directory(path, ec);
}

}  // namespace platform::foundation
