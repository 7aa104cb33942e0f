#include "platform/ui/internal/pdf_worker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/internal/binary_location.h"

namespace platform::ui::internal {
namespace {

namespace fs = std::filesystem;

std::mutex g_programLock;
fs::path g_programForTesting;

fs::path installedProgram() {
  const std::optional<fs::path> binary = foundation::binaryHolding(reinterpret_cast<const void*>(&installedProgram));
  if (!binary) return {};
  return binary->parent_path().parent_path() / "libexec" / "talvex" / "talvex-pdf-reader";
}

fs::path program() {
  {
    std::lock_guard lock(g_programLock);
    if (!g_programForTesting.empty()) return g_programForTesting;
  }
  std::vector<fs::path> candidates = {installedProgram()};
#ifdef TALVEX_BUILD_TREE_PDF_READER
  candidates.emplace_back(TALVEX_BUILD_TREE_PDF_READER);
#endif
  for (const fs::path& candidate : candidates) {
    if (!candidate.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  static std::once_flag told;
  std::call_once(told, [&] {
    std::string looked;
    for (const fs::path& candidate : candidates) {
      looked += ' ';
      looked += candidate.string();
    }
    std::fprintf(stderr, "talvex: the PDF reader program is missing (looked for:%s); no PDF opens\n", looked.c_str());
  });
  return {};
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Starts the program with `input` as its standard input and `output` as its standard output, and an
// empty environment: the host's may hold its secrets and keys, and the program reads no setting.
// The program ends itself when the thread that started it ends (a parent-death signal, which it
// sets only while this process is still its parent); the caller waits on that thread for it.
pid_t spawn(const fs::path& path, int input, int output, std::uint64_t largestFile) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (::posix_spawnattr_init(&attributes) != 0) {
    ::posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  ::posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Nothing else of the host (sockets, files) reaches the program.
  ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // The program starts with no signal blocked and the signals that end it at their default action,
  // whatever the host set for itself.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGXCPU, SIGPIPE, SIGSEGV, SIGABRT, SIGBUS, SIGTERM}) sigaddset(&defaults, signal);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const std::string addressSpace = std::to_string(kPdfReaderAddressSpace);
  const std::string cpuSeconds = std::to_string(kPdfReaderCpuSeconds);
  const std::string largest = std::to_string(largestFile);
  const std::string parent = std::to_string(::getpid());
  std::string name = path.string();
  char* argv[] = {name.data(),
                  const_cast<char*>(addressSpace.c_str()),
                  const_cast<char*>(cpuSeconds.c_str()),
                  const_cast<char*>(largest.c_str()),
                  const_cast<char*>(parent.c_str()),
                  nullptr};
  char* environment[] = {nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environment) != 0) pid = -1;
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status of `pid`, waited for; -1 when it did not exit normally, nullopt when it cannot be
// known (a host that ignores SIGCHLD has its children reaped by the kernel).
std::optional<int> reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno == ECHILD) return std::nullopt;
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "<page count> <text length>\n<text>", whole.
std::optional<PdfSummary> parseOutput(const std::string& output) {
  const std::size_t space = output.find(' ');
  const std::size_t lineEnd = output.find('\n');
  if (space == std::string::npos || lineEnd == std::string::npos || space > lineEnd) return std::nullopt;
  int pages = 0;
  std::size_t length = 0;
  const char* text = output.data();
  auto [pagesEnd, pagesError] = std::from_chars(text, text + space, pages);
  auto [lengthEnd, lengthError] = std::from_chars(text + space + 1, text + lineEnd, length);
  if (pagesError != std::errc() || pagesEnd != text + space || lengthError != std::errc() ||
      lengthEnd != text + lineEnd || pages < 1 || output.size() - lineEnd - 1 != length) {
    return std::nullopt;
  }
  return PdfSummary{pages, output.substr(lineEnd + 1)};
}

}  // namespace

void setPdfReaderProgramForTesting(const fs::path& path) {
  std::lock_guard lock(g_programLock);
  g_programForTesting = path;
}

std::optional<PdfSummary> readPdfInWorker(int fd, std::uint64_t largestFile, const std::atomic<bool>& cancelled) {
  const fs::path path = program();
  if (path.empty()) return std::nullopt;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  Descriptor readEnd{ends[0]};
  Descriptor writeEnd{ends[1]};
  const pid_t pid = spawn(path, fd, writeEnd.fd, largestFile);
  if (pid < 0) return std::nullopt;
  ::close(writeEnd.fd);
  writeEnd.fd = -1;

  // The output is read as it comes, so the program never waits on a full pipe; the wait wakes
  // often enough to end the program soon after a cancel.
  std::string output;
  bool complete = false;
  while (!cancelled.load()) {
    pollfd ready{readEnd.fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, 50);
    if (polled < 0 && errno != EINTR) break;
    if (polled <= 0) continue;
    char buffer[1 << 16];
    const ssize_t got = ::read(readEnd.fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      complete = got == 0;
      break;
    }
    if (output.size() + static_cast<std::size_t>(got) > kPdfReaderLargestOutput) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  if (!complete) ::kill(pid, SIGKILL);
  const std::optional<int> status = reap(pid);
  if (!complete || (status && *status != 0) || cancelled.load()) return std::nullopt;
  // The output says how long it is, so one cut short by the kernel's bounds is never taken whole.
  return parseOutput(output);
}

}  // namespace platform::ui::internal
