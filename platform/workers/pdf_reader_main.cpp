// talvex-pdf-reader: the program the web view reads PDF documents in.
//
//   talvex-pdf-reader <address-space-bytes> <cpu-seconds> <largest-file-bytes> <parent-pid>  < document.pdf
//
// Poppler has no bound of its own on what a document may make it allocate or how long it may
// work: one compressed page can inflate to gigabytes. So the document is read here, in a process
// of its own that first bounds its address space and CPU time; past either bound the kernel ends
// it, and the web view, which also ends it when its load is cancelled, takes that as a document
// that does not open. It also ends when its parent, <parent-pid>, does: a host that is killed
// leaves no reader working on, holding the document open.
//
// Writes "<page count> <text length>\n<first page text>" to standard output and exits 0 when the
// document opens; exits 1 when it does not, 2 on wrong arguments or a parent already gone.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/internal/pdf_reader.h"

namespace {

bool number(std::string_view text, std::uint64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool limit(int resource, rlim_t value) {
  rlimit bound{value, value};
  return ::setrlimit(resource, &bound) == 0;
}

bool writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(STDOUT_FILENO, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t addressSpace = 0;
  std::uint64_t cpuSeconds = 0;
  std::uint64_t largestFile = 0;
  std::uint64_t parent = 0;
  if (argc != 5 || !number(argv[1], addressSpace) || !number(argv[2], cpuSeconds) || !number(argv[3], largestFile) ||
      !number(argv[4], parent) || addressSpace == 0 || cpuSeconds == 0) {
    return 2;
  }
  // Killed when the thread that started this process ends. A parent that ended before the signal
  // was set has handed this process on to another already: then it ends at once.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || static_cast<std::uint64_t>(::getppid()) != parent) return 2;
  // The CPU bound sends SIGXCPU at the soft limit (which ends the process) and SIGKILL a second
  // later; no core file is written either way.
  rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds + 1)};
  if (!limit(RLIMIT_AS, addressSpace) || ::setrlimit(RLIMIT_CPU, &cpu) != 0 || !limit(RLIMIT_CORE, 0)) return 2;

  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 1;
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > largestFile) return 1;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  try {
    std::optional<platform::ui::internal::PdfSummary> summary = platform::ui::internal::readPdf(bytes);
    if (!summary) return 1;
    std::string out = std::to_string(summary->pageCount) + " " + std::to_string(summary->firstPageText.size()) + "\n" +
                      summary->firstPageText;
    return writeAll(out.data(), out.size()) ? 0 : 1;
  } catch (...) {
    // Most often std::bad_alloc at the address-space bound.
    return 1;
  }
}
