#include "platform/ui/internal/pdf_reader.h"

#include <climits>
#include <memory>
#include <mutex>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace platform::ui::internal {
namespace {

// Poppler reports damaged input on standard error by default; the web view reports it through its
// delegate instead, so transcripts stay clean.
void quiet(const std::string&, void*) {}

std::mutex& popplerLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::optional<PdfSummary> readPdf(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  std::lock_guard guard(popplerLock());
  static std::once_flag silenced;
  std::call_once(silenced, [] { poppler::set_debug_error_function(quiet, nullptr); });

  // Poppler reads the bytes in place; they outlive the document.
  std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(
      reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
  if (!document || document->is_locked()) return std::nullopt;
  const int pages = document->pages();
  if (pages < 1) return std::nullopt;
  std::unique_ptr<poppler::page> first(document->create_page(0));
  if (!first) return std::nullopt;
  poppler::byte_array utf8 = first->text().to_utf8();
  return PdfSummary{pages, std::string(utf8.begin(), utf8.end())};
}

}  // namespace platform::ui::internal
