// Reads what the web view shows of a PDF document: its page count and the text of its first page,
// through poppler's C++ interface. The bytes come from the caller alone; nothing else is read.
//
// Thread contract: safe from any thread; calls run one at a time across the process (poppler keeps
// global state), so a caller may wait for another's document.
#ifndef PLATFORM_UI_INTERNAL_PDF_READER_H_
#define PLATFORM_UI_INTERNAL_PDF_READER_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::ui::internal {

struct PdfSummary {
  int pageCount = 0;
  // UTF-8, lines separated by "\n", as poppler lays the page out in reading order.
  std::string firstPageText;
};

// The summary of the document in `bytes`, or nullopt when they do not open as a PDF with at least
// one page (damaged, not a PDF, locked by a password, or larger than poppler takes).
std::optional<PdfSummary> readPdf(std::span<const std::uint8_t> bytes);

}  // namespace platform::ui::internal

#endif  // PLATFORM_UI_INTERNAL_PDF_READER_H_
