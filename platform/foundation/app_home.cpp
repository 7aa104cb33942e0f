/*
 * Finds the app's data folder from environment settings and creates it, and its Documents folder,
 * as private folders on each call. The user's home falls back from HOME, to the password database,
 * to the temp folder.
 */
#include "platform/foundation/app_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/foundation/file_manager.h"

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

const char* nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0') ? value : nullptr;
}

fs::path userHome() {
  if (const char* home = nonEmptyEnv("HOME")) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return fs::temp_directory_path();
}

}  // namespace

std::string appName() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.filename().empty()) return exe.filename().string();
  // If /proc/self/exe cannot be read, this uses glibc's short invocation name, the last part of
  // argv[0].
  return program_invocation_short_name;
}

fs::path appHome() {
  fs::path home;
  if (const char* configured = nonEmptyEnv("TALVEX_APP_HOME")) {
    home = configured;
  } else {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* xdg = nonEmptyEnv("XDG_DATA_HOME");
    fs::path data = (xdg != nullptr && fs::path(xdg).is_absolute()) ? fs::path(xdg) : userHome() / ".local" / "share";
    home = data / appName();
  }
  // A failed creation is ignored and the path is returned anyway.
  FileManager::createPrivateDirectories(home);
  return home;
}

fs::path documentsDirectory() {
  fs::path documents = appHome() / "Documents";
  FileManager::createPrivateDirectories(documents);
  return documents;
}

}  // namespace platform::foundation
