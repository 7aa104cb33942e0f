/*
 * Runs WKWebView's file loads. loadFileURL cancels any earlier load, records the new navigation as
 * pending and posts the work to a serial loading queue. There load() checks the paths, opens the
 * file and hands it to a worker process. The result goes back to the main queue, where finish()
 * applies it only if that navigation is still the pending one. Each load has its own shared atomic
 * flag, so cancelLoad() can stop work that is still queued as well as work already running.
 */
#include "platform/ui/web_view.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/dispatch/serial_queue.h"
#include "platform/ui/internal/pdf_worker.h"

namespace platform::ui {
namespace {

namespace fs = std::filesystem;

constexpr long unsupportedURL = -1002;
constexpr long fileDoesNotExist = -1100;
constexpr long noPermissionsToReadFile = -1102;
constexpr long dataLengthExceedsMaximum = -1103;
constexpr long cannotShowContent = 100;

ErrorPtr urlError(long code) { return std::make_shared<const NSError>("NSURLErrorDomain", code); }

// Documents are read and opened off the main queue, one at a time.
dispatch::DispatchQueue& loadingQueue() {
  // Static, so every web view shares this one serial queue, and loads from different views also
  // run one after another.
  static const auto queue = std::make_shared<dispatch::SerialQueue>("platform.webview.loading");
  return *queue;
}

// True when `inner` is `outer` or lies below it; both are canonical.
bool isWithin(const fs::path& inner, const fs::path& outer) {
  // std::mismatch walks both paths component by component. inner lies within outer when outer's
  // components run out first: /a/b against /a/b/c.pdf stops at the end of /a/b, while /a/b/c
  // against /a/b stops short of outer's end.
  auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return outerEnd == outer.end();
}

struct Loaded {
  std::optional<internal::PdfSummary> summary;
  ErrorPtr error;
};

Loaded load(const fs::path& url, const fs::path& readAccessURL, const std::atomic<bool>& cancelled) {
  // Relative paths are refused before any file-system call, so the result never depends on the
  // current directory.
  if (!url.is_absolute() || !readAccessURL.is_absolute()) return {std::nullopt, urlError(unsupportedURL)};
  std::error_code error;
  const fs::path file = fs::canonical(url, error);
  // canonical resolves links, so the containment check below compares real locations.
  if (error || !fs::is_regular_file(file, error)) return {std::nullopt, urlError(fileDoesNotExist)};
  const fs::path access = fs::canonical(readAccessURL, error);
  if (error || !isWithin(file, access)) return {std::nullopt, urlError(noPermissionsToReadFile)};
  // A read access path other than the file itself has to name a directory.
  if (file != access && !fs::is_directory(access, error)) return {std::nullopt, urlError(noPermissionsToReadFile)};
  // Opened without waiting on a writer, and read only when it is still a regular file.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {std::nullopt, urlError(fileDoesNotExist)};
  struct stat status{};
  // fstat checks the descriptor actually opened, not the path checked above. A file over 64 MiB
  // fails with -1103, and anything that is not a regular file fails with -1100.
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (!regular || static_cast<std::uintmax_t>(status.st_size) > WKWebView::maximumFileSize) {
    ::close(fd);
    return {std::nullopt, urlError(regular ? dataLengthExceedsMaximum : fileDoesNotExist)};
  }
  // Read in a process of its own: past its memory or time bounds, or cancelled, the document does
  // not open.
  std::optional<internal::PdfSummary> summary = internal::readPdfInWorker(fd, WKWebView::maximumFileSize, cancelled);
  ::close(fd);
  // A cancelled load carries neither a summary nor an error; the caller drops it.
  if (cancelled.load()) return {std::nullopt, nullptr};
  if (!summary) return {std::nullopt, std::make_shared<const NSError>("WebKitErrorDomain", cannotShowContent)};
  return {std::move(summary), nullptr};
}

}  // namespace

std::shared_ptr<WKNavigation> WKWebView::loadFileURL(const fs::path& url, const fs::path& readAccessURL) {
  dispatch::assertOnMainQueue();
  auto navigation = std::make_shared<WKNavigation>(url);
  cancelLoad();
  pending_ = navigation;
  // Each load gets a fresh flag. cancelLoad() above has already set the previous load's flag, so
  // cancelling this one never revives that one.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  loadCancelled_ = cancelled;
  // Weak, so a pending load does not keep the view alive; if the view is gone, the main-queue step
  // finds nothing and reports nothing.
  std::weak_ptr<WKWebView> weak = sharedAs<WKWebView>();
  loadingQueue().async([weak, navigation, readAccessURL, cancelled] {
    // A load cancelled while it waited for the one before starts nothing.
    if (cancelled->load()) return;
    Loaded loaded = load(navigation->url(), readAccessURL, *cancelled);
    // Checked again after the read, so a load cancelled while it ran posts nothing.
    if (cancelled->load()) return;
    dispatch::DispatchQueue::main()->async([weak, navigation, loaded = std::move(loaded)]() mutable {
      std::shared_ptr<WKWebView> view = weak.lock();
      // A later load or stopLoading() has replaced or cleared pending_, so a stale result is
      // dropped here.
      if (!view || view->pending_ != navigation) return;
      std::optional<Shown> shown;
      if (loaded.summary) shown = Shown{loaded.summary->pageCount, std::move(loaded.summary->firstPageText)};
      view->finish(navigation, std::move(shown), std::move(loaded.error));
    });
  });
  return navigation;
}

void WKWebView::stopLoading() {
  dispatch::assertOnMainQueue();
  cancelLoad();
  pending_.reset();
}

// Setting the flag on destruction ends a worker process still reading for this view.
WKWebView::~WKWebView() { cancelLoad(); }

void WKWebView::cancelLoad() {
  if (loadCancelled_) loadCancelled_->store(true);
  loadCancelled_.reset();
}

void WKWebView::finish(const std::shared_ptr<WKNavigation>& navigation, std::optional<Shown> shown, ErrorPtr error) {
  // Cleared before the delegate runs, so isLoading() is false inside the callback and a load
  // started from it is not undone.
  pending_.reset();
  loadCancelled_.reset();
  // A failed load leaves the earlier url_ and shown_ in place.
  if (shown) {
    url_ = navigation->url();
    shown_ = std::move(shown);
  }
  std::shared_ptr<WKNavigationDelegate> delegate = navigationDelegate.lock();
  if (!delegate) return;
  if (error) {
    delegate->webViewDidFail(*this, *navigation, error);
  } else {
    delegate->webViewDidFinish(*this, *navigation);
  }
}

std::optional<int> WKWebView::pageCount() const {
  if (!shown_) return std::nullopt;
  return shown_->pageCount;
}

std::optional<std::string> WKWebView::firstPageText() const {
  if (!shown_) return std::nullopt;
  return shown_->firstPageText;
}

std::string WKWebView::describeDetails() const {
  // One page gives "PDF, 1 page" and three give "PDF, 3 pages"; with nothing shown the result is
  // "loading" or "empty".
  if (shown_) return "PDF, " + std::to_string(shown_->pageCount) + (shown_->pageCount == 1 ? " page" : " pages");
  return pending_ ? "loading" : "empty";
}

std::vector<std::string> WKWebView::describeContent() const {
  std::vector<std::string> lines;
  if (!shown_) return lines;
  std::string_view text = shown_->firstPageText;
  while (!text.empty()) {
    // Splits on CR, LF and form feed; a CRLF pair leaves an empty piece between them, which is
    // skipped as blank.
    const std::size_t end = text.find_first_of("\r\n\f");
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t first = line.find_first_not_of(" \t");
    // A piece of only spaces and tabs adds no line.
    if (first == std::string_view::npos) continue;
    const std::size_t last = line.find_last_not_of(" \t");
    // Built piece by piece: GCC 12 reports a false -Wrestrict for `"\"" + std::string(...)`.
    std::string quoted(1, '"');
    // Trims spaces and tabs at both ends and wraps the rest in quotes: "  Total 12 " becomes
    // "Total 12" in double quotes.
    quoted.append(line.substr(first, last - first + 1)).push_back('"');
    lines.push_back(std::move(quoted));
  }
  return lines;
}

}  // namespace platform::ui
