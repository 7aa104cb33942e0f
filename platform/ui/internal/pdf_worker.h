// Reads a PDF document in the talvex-pdf-reader program (platform/workers/pdf_reader_main.cpp), a
// process of its own with its address space and CPU time bounded, so a document built to exhaust
// memory or time ends that process and not the host's.
//
// The program is looked for, in this order:
//   1. the path given by setPdfReaderProgramForTesting();
//   2. <prefix>/libexec/talvex/talvex-pdf-reader, <prefix> being the folder above the one holding
//      the binary that holds this code (the executable when the platform is linked statically), as
//      its file lies on disk whatever name the program was started by
//      (platform/foundation/internal/binary_location.h): where the installed package puts it beside
//      <prefix>/bin and <prefix>/lib;
//   3. the program as the build tree made it (TALVEX_BUILD_TREE_PDF_READER), for the tree's own
//      tests, example host and tools.
// When none exists, no document opens and a line on standard error says where it was looked for.
//
// The program starts with an empty environment and no descriptor of the host but its input and
// output, and ends when the host does (killed or not), so no document stays open in it.
//
// Thread contract: safe from any thread; blocks the calling thread until the program ends, is
// ended, or `cancelled` turns true (then the program is killed at once).
//
// Internal: include only from .cpp files.
#ifndef PLATFORM_UI_INTERNAL_PDF_WORKER_H_
#define PLATFORM_UI_INTERNAL_PDF_WORKER_H_

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/ui/internal/pdf_reader.h"

namespace platform::ui::internal {

// The bounds of the reading process. The address space holds the program, poppler and the file;
// a document of up to the web view's largest file reads in a small part of both bounds.
inline constexpr std::uint64_t kPdfReaderAddressSpace = 1024ull << 20;
inline constexpr int kPdfReaderCpuSeconds = 20;
// What the program may hand back: the page count and the first page's text.
inline constexpr std::size_t kPdfReaderLargestOutput = 16u << 20;

// The summary of the open regular file `fd` (read from its current offset, at most `largestFile`
// bytes), or nullopt when it does not open, the process passed a bound, or the read was cancelled.
std::optional<PdfSummary> readPdfInWorker(int fd, std::uint64_t largestFile, const std::atomic<bool>& cancelled);

// Tests: the program to run in place of the one found; an empty path restores the search.
void setPdfReaderProgramForTesting(const std::filesystem::path& program);

}  // namespace platform::ui::internal

#endif  // PLATFORM_UI_INTERNAL_PDF_WORKER_H_
