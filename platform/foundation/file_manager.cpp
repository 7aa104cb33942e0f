#include "platform/foundation/file_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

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

std::optional<Data> FileManager::contents(const fs::path& path, std::uintmax_t maximumSize) {
  // Opened without waiting on a writer, then checked on what was opened, so nothing swapped in
  // between the check and the read is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat status{};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uintmax_t>(status.st_size) > maximumSize) {
    ::close(fd);
    return std::nullopt;
  }
  // One read of the size the file has now, then whatever it gained meanwhile (up to the bound): a
  // large picture is read in one go into one buffer, never grown piece by piece. Once the buffer is
  // full, a small read tells the file's end from bytes it gained, so that a file that did not grow
  // is never given a larger buffer (which would hold up to twice its size for nothing).
  Data data(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  bool failed = false;
  for (;;) {
    if (filled == data.size()) {
      std::uint8_t probe[4096];
      const ssize_t extra = ::read(fd, probe, sizeof probe);
      if (extra < 0 && errno == EINTR) continue;
      if (extra <= 0) {
        failed = extra < 0;
        break;
      }
      const std::size_t gained = static_cast<std::size_t>(extra);
      if (static_cast<std::uintmax_t>(filled) + gained > maximumSize) {
        failed = true;  // the file grew past the bound
        break;
      }
      const std::size_t grown = std::max({data.size() * 2, std::size_t{4096}, filled + gained});
      data.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(grown, maximumSize)));
      std::memcpy(data.data() + filled, probe, gained);
      filled += gained;
      continue;
    }
    const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failed = true;
      break;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  data.resize(filled);
  return data;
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
