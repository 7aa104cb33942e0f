// Stand-in for WKWebView as the framework uses it: a view that shows one PDF document from a local
// file, with a navigation delegate that hears whether it opened. Leaves out remote loads, HTML,
// scripts and every other content type: the view runs no script and reads nothing but the file it
// was given.
//
// loadFileURL() starts a navigation and returns at once; the file is read and opened on a worker
// queue, and the delegate hears webViewDidFinish when the document opened (it is then shown), or
// webViewDidFail otherwise (what was shown stays). A later load or stopLoading() cancels a
// navigation in flight: it then reports nothing. A document is read in a process of its own with its
// memory and CPU time bounded (internal/pdf_worker.h); a cancelled navigation, or the view going,
// ends that process at once. A document past those bounds is one that does not open.
//
// Thread contract: main queue only; the delegate is called on the main queue, never inside
// loadFileURL().
//
//   webView->navigationDelegate = screen;  // a screen adopting WKNavigationDelegate
//   webView->loadFileURL(file, file);       // read access to that file alone
#ifndef PLATFORM_UI_WEB_VIEW_H_
#define PLATFORM_UI_WEB_VIEW_H_

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/error.h"
#include "platform/ui/view.h"

namespace platform::ui {

class WKWebView;

// One load; the delegate's calls name the navigation they report.
class WKNavigation {
 public:
  explicit WKNavigation(std::filesystem::path url) : url_(std::move(url)) {}
  const std::filesystem::path& url() const { return url_; }

 private:
  std::filesystem::path url_;
};

class WKNavigationDelegate {
 public:
  virtual ~WKNavigationDelegate() = default;
  // webView(_:didFinish:): the document opened and is shown.
  virtual void webViewDidFinish(WKWebView& webView, const WKNavigation& navigation) {}
  // webView(_:didFailProvisionalNavigation:withError:): the file could not be read or shown. The
  // error is an NSError of "NSURLErrorDomain" (-1002 not a file path, -1100 no readable regular
  // file, -1102 outside the read access, -1103 too large) or "WebKitErrorDomain" (100: not a PDF
  // that opens).
  virtual void webViewDidFail(WKWebView& webView, const WKNavigation& navigation, const ErrorPtr& error) {}
};

class WKWebView : public UIView {
 public:
  using UIView::UIView;
  ~WKWebView() override;

  // The largest file the view opens.
  static constexpr std::uintmax_t maximumFileSize = 64u << 20;

  std::weak_ptr<WKNavigationDelegate> navigationDelegate;

  // loadFileURL(_:allowingReadAccessTo:): shows the PDF file at the absolute path `url`, which must
  // lie inside `readAccessURL` (that same file, or a folder holding it, links resolved).
  std::shared_ptr<WKNavigation> loadFileURL(const std::filesystem::path& url,
                                            const std::filesystem::path& readAccessURL);
  // Cancels the navigation in flight, if any.
  void stopLoading();
  bool isLoading() const { return pending_ != nullptr; }

  // The file of the document shown, and what the view shows of it.
  const std::optional<std::filesystem::path>& url() const { return url_; }
  std::optional<int> pageCount() const;
  std::optional<std::string> firstPageText() const;

  // "PDF, 3 pages", "loading" or "empty"; the content lines are the first page's non-blank lines.
  std::string describeDetails() const override;
  std::vector<std::string> describeContent() const override;

 private:
  struct Shown {
    int pageCount;
    std::string firstPageText;
  };
  void finish(const std::shared_ptr<WKNavigation>& navigation, std::optional<Shown> shown, ErrorPtr error);
  void cancelLoad();

  std::shared_ptr<WKNavigation> pending_;
  // Set when the navigation in flight is cancelled; its reading process then ends.
  std::shared_ptr<std::atomic<bool>> loadCancelled_;
  std::optional<std::filesystem::path> url_;
  std::optional<Shown> shown_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_WEB_VIEW_H_
