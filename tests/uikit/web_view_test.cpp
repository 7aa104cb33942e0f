#include "platform/ui/web_view.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/pdf_writer.h"
#include "platform/ui/internal/pdf_worker.h"
#include "platform/ui/view_description.h"
#include "support/test_environment.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

namespace fs = std::filesystem;

struct Event {
  std::string kind;  // "finish" or "fail"
  fs::path url;
  std::string domain;
  long code = 0;
};

class RecordingDelegate : public WKNavigationDelegate {
 public:
  void webViewDidFinish(WKWebView& webView, const WKNavigation& navigation) override {
    events.push_back({"finish", navigation.url(), "", 0});
  }
  void webViewDidFail(WKWebView& webView, const WKNavigation& navigation, const ErrorPtr& error) override {
    const auto* ns = dynamic_cast<const NSError*>(error.get());
    events.push_back({"fail", navigation.url(), ns ? ns->domain() : "?", ns ? ns->code() : 0});
  }
  std::vector<Event> events;
};

const std::vector<std::vector<std::string>> kTerms = {
    {"Terms and Conditions", "You agree to share your data.", "الشروط والأحكام"},
    {"Second page only"},
};

// A one-page PDF whose page is one compressed stream: a text operator whose string inflates to
// `inflated` bytes. A megabyte or so on disk, it takes a reader without bounds twice that many bytes
// of memory, and more time the longer it is.
std::string pdfBomb(std::size_t inflated) {
  const std::string repeated(1u << 20, 'a');
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
  std::string compressed;
  std::vector<unsigned char> buffer(1 << 16);
  auto pump = [&](const std::string& in, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      compressed.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (z.avail_out == 0 || z.avail_in > 0);
  };
  pump("BT /F1 12 Tf 56 790 Td (", Z_NO_FLUSH);
  for (std::size_t done = 0; done < inflated; done += repeated.size()) pump(repeated, Z_NO_FLUSH);
  pump(") Tj ET\n", Z_FINISH);
  deflateEnd(&z);

  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object(
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
      "/Contents 5 0 R >>");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  object("<< /Length " + std::to_string(compressed.size()) + " /Filter /FlateDecode >>\nstream\n" + compressed +
         "\nendstream");
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// True while this process has a child process not yet waited for (the web view's reading process).
bool hasChildProcess() {
  siginfo_t info{};
  return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// The pid of a PDF reader whose parent is `parent`, once one has started (0 when none did within
// the deadline). A spawned process is the reader once it runs the reader's program.
pid_t runningReader(pid_t parent) {
  pid_t found = 0;
  dispatch::RunLoop::main().runUntil(
      [&] {
        std::error_code error;
        for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
          const std::string name = it->path().filename().string();
          if (name.find_first_not_of("0123456789") != std::string::npos) continue;
          std::ifstream in(it->path() / "stat");
          const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          const auto open = stat.find('(');
          const auto close = stat.rfind(')');
          if (open == std::string::npos || close == std::string::npos || close < open) continue;
          char state = 0;
          long ppid = 0;
          if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &ppid) != 2 || ppid != parent) continue;
          // The kernel keeps the first 15 characters of the program's name.
          if (stat.substr(open + 1, close - open - 1) != "talvex-pdf-read") continue;
          found = static_cast<pid_t>(std::stol(name));
          return true;
        }
        return false;
      },
      std::chrono::seconds(20));
  return found;
}

// True once `pid` has ended: gone, or dead and waiting for whoever it was handed on to.
bool ended(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (!in || close == std::string::npos) return true;
  char state = 0;
  return std::sscanf(stat.c_str() + close + 1, " %c", &state) == 1 && (state == 'Z' || state == 'X');
}

// A pipe whose write end nobody writes to: a reader given its read end waits for its document.
struct IdlePipe {
  int ends[2] = {-1, -1};
  IdlePipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0); }
  ~IdlePipe() {
    for (int end : ends) {
      if (end >= 0) ::close(end);
    }
  }
  int input() const { return ends[0]; }
};

class WebViewTest : public UIKitTest {
 protected:
  WebViewTest() {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    webView_->accessibilityIdentifier = "webview";
    webView_->navigationDelegate = delegate_;
  }
  ~WebViewTest() override { fs::remove_all(folder_); }

  fs::path write(const std::string& name, const std::string& bytes) {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Waits for the delegate's next report.
  void waitForReport() {
    const std::size_t before = delegate_->events.size();
    ASSERT_TRUE(dispatch::RunLoop::main().runUntil([&] { return delegate_->events.size() > before; }));
  }
  void load(const fs::path& url, const fs::path& access) {
    webView_->loadFileURL(url, access);
    waitForReport();
  }

  fs::path folder_ = talvex::testing::appHome() / "web-view";
  std::shared_ptr<WKWebView> webView_ = std::make_shared<WKWebView>();
  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
};

TEST_F(WebViewTest, ShowsThePageCountAndTheFirstPageTextOfADocumentThatOpens) {
  fs::path file = write("Terms12.pdf", talvex::gateway::makePdf(kTerms));
  webView_->loadFileURL(file, file);
  // The delegate is never called inside the load, even for a local file.
  EXPECT_TRUE(delegate_->events.empty());
  EXPECT_EQ(webView_->describeDetails(), "loading");
  waitForReport();

  ASSERT_EQ(delegate_->events.size(), 1u);
  EXPECT_EQ(delegate_->events[0].kind, "finish");
  EXPECT_EQ(delegate_->events[0].url, file);
  EXPECT_FALSE(webView_->isLoading());
  EXPECT_EQ(webView_->url(), file);
  EXPECT_EQ(webView_->pageCount(), 2);
  const std::string text = webView_->firstPageText().value_or("");
  EXPECT_NE(text.find("You agree to share your data."), std::string::npos) << text;
  // Arabic comes out in reading order, though the page holds it left to right.
  EXPECT_NE(text.find("الشروط والأحكام"), std::string::npos) << text;
  EXPECT_EQ(text.find("Second page only"), std::string::npos);

  const std::string described = describeView(*webView_);
  EXPECT_EQ(described.substr(0, described.find('\n')), "WKWebView #webview PDF, 2 pages");
  EXPECT_NE(described.find("\n  \"Terms and Conditions\"\n  \"You agree to share your data.\"\n"), std::string::npos)
      << described;
}

TEST_F(WebViewTest, ReadAccessToTheFolderHoldingTheFileIsEnough) {
  fs::path file = write("one.pdf", talvex::gateway::makePdf({{"Only page"}}));
  load(file, folder_);
  ASSERT_EQ(delegate_->events.size(), 1u);
  EXPECT_EQ(delegate_->events[0].kind, "finish");
  EXPECT_EQ(webView_->describeDetails(), "PDF, 1 page");
}

TEST_F(WebViewTest, FailsForWhatDoesNotOpenOrLiesOutsideTheReadAccess) {
  const std::string pdf = talvex::gateway::makePdf(kTerms);
  fs::path good = write("good.pdf", pdf);
  fs::path other = write("other.pdf", pdf);
  fs::create_directories(folder_ / "inner");
  fs::path inner = folder_ / "inner";
  fs::create_symlink(good, inner / "link.pdf");
  struct Case {
    const char* name;
    fs::path url;
    fs::path access;
    std::string domain;
    long code;
  };
  const std::vector<Case> cases = {
      {"missing file", folder_ / "missing.pdf", folder_, "NSURLErrorDomain", -1100},
      {"relative path", "good.pdf", "good.pdf", "NSURLErrorDomain", -1002},
      {"a folder", inner, inner, "NSURLErrorDomain", -1100},
      {"text, not a PDF", write("text.pdf", "Terms and conditions\n"), folder_, "WebKitErrorDomain", 100},
      {"empty file", write("empty.pdf", ""), folder_, "WebKitErrorDomain", 100},
      {"truncated PDF", write("cut.pdf", pdf.substr(0, pdf.size() / 3)), folder_, "WebKitErrorDomain", 100},
      {"access to another file", good, other, "NSURLErrorDomain", -1102},
      {"access to a folder beside it", good, inner, "NSURLErrorDomain", -1102},
      {"a link out of the access folder", inner / "link.pdf", inner, "NSURLErrorDomain", -1102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delegate_->events.clear();
    load(c.url, c.access);
    ASSERT_EQ(delegate_->events.size(), 1u);
    EXPECT_EQ(delegate_->events[0].kind, "fail");
    EXPECT_EQ(delegate_->events[0].url, c.url);
    EXPECT_EQ(delegate_->events[0].domain, c.domain);
    EXPECT_EQ(delegate_->events[0].code, c.code);
    EXPECT_EQ(webView_->describeDetails(), "empty");
    EXPECT_TRUE(webView_->describeContent().empty());
  }
}

TEST_F(WebViewTest, AFailedLoadKeepsTheDocumentShown) {
  fs::path file = write("shown.pdf", talvex::gateway::makePdf(kTerms));
  load(file, file);
  fs::path broken = write("broken.pdf", "%PDF-1.4\nnothing else");
  load(broken, broken);
  ASSERT_EQ(delegate_->events.size(), 2u);
  EXPECT_EQ(delegate_->events[1].kind, "fail");
  EXPECT_EQ(webView_->url(), file);
  EXPECT_EQ(webView_->describeDetails(), "PDF, 2 pages");
}

TEST_F(WebViewTest, OnlyTheLatestNavigationIsReported) {
  fs::path first = write("first.pdf", talvex::gateway::makePdf({{"First"}}));
  fs::path second = write("second.pdf", talvex::gateway::makePdf({{"Second"}, {"more"}}));
  webView_->loadFileURL(first, first);
  webView_->loadFileURL(second, second);
  waitForReport();
  // The first load's outcome, had it come later, is dropped as well.
  dispatch::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(200));
  ASSERT_EQ(delegate_->events.size(), 1u);
  EXPECT_EQ(delegate_->events[0].url, second);
  EXPECT_EQ(webView_->pageCount(), 2);

  webView_->loadFileURL(first, first);
  webView_->stopLoading();
  EXPECT_FALSE(webView_->isLoading());
  dispatch::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(delegate_->events.size(), 1u);
  EXPECT_EQ(webView_->url(), second);
}

TEST_F(WebViewTest, AViewReleasedWhileLoadingReportsNothing) {
  fs::path file = write("gone.pdf", talvex::gateway::makePdf(kTerms));
  webView_->loadFileURL(file, file);
  webView_.reset();
  dispatch::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_TRUE(delegate_->events.empty());
}

TEST_F(WebViewTest, ADocumentPastTheReadingBoundsFailsWithinTheScreensTimeOutAndLeavesMemoryBounded) {
  // A gigabyte of text in one string: the reading process reaches its address-space bound while it
  // reads the string, where a reader without bounds would take two gigabytes.
  const std::string bomb = pdfBomb(std::size_t{1} << 30);
  ASSERT_LT(bomb.size(), 2u << 20);
  fs::path file = write("bomb.pdf", bomb);
  // The reading process is bounded by CPU time, not by the clock: given a core it fails within the
  // terms screen's 30 s time-out; a busy machine only makes the wait longer, so the wait is generous
  // and the bound checked is the CPU time it took.
  static_assert(internal::kPdfReaderCpuSeconds < 30);
  rusage before{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &before), 0);
  webView_->loadFileURL(file, file);
  ASSERT_TRUE(dispatch::RunLoop::main().runUntil([&] { return !delegate_->events.empty(); }, std::chrono::minutes(5)));
  ASSERT_EQ(delegate_->events.size(), 1u);
  EXPECT_EQ(delegate_->events[0].kind, "fail");
  EXPECT_EQ(delegate_->events[0].domain, "WebKitErrorDomain");
  EXPECT_EQ(delegate_->events[0].code, 100);
  EXPECT_EQ(webView_->describeDetails(), "empty");
  // The reading process never held more than its address-space bound (ru_maxrss is in KiB).
  rusage children{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_GT(children.ru_maxrss, 0);
  EXPECT_LE(static_cast<std::uint64_t>(children.ru_maxrss) * 1024, internal::kPdfReaderAddressSpace);
  const auto cpuSeconds = [](const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  };
  EXPECT_LE(cpuSeconds(children) - cpuSeconds(before), internal::kPdfReaderCpuSeconds + 1.0);

  // The view reads documents as before once the bomb is gone.
  delegate_->events.clear();
  fs::path good = write("after.pdf", talvex::gateway::makePdf(kTerms));
  load(good, good);
  ASSERT_EQ(delegate_->events.size(), 1u);
  EXPECT_EQ(delegate_->events[0].kind, "finish");
  EXPECT_EQ(webView_->pageCount(), 2);
}

// A reading process that would never end on its own is ended when the load is cancelled or the
// view goes, so a screen's time-out or departure leaves nothing working behind.
TEST_F(WebViewTest, CancellingALoadOrReleasingTheViewEndsItsReadingProcess) {
  const fs::path stuck = folder_ / "stuck-reader";
  std::ofstream(stuck) << "#!/bin/sh\nexec sleep 600\n";
  fs::permissions(stuck, fs::perms::owner_all);
  internal::setPdfReaderProgramForTesting(stuck);
  fs::path file = write("terms.pdf", talvex::gateway::makePdf(kTerms));
  for (const bool release : {false, true}) {
    SCOPED_TRACE(release ? "view released" : "stopLoading");
    std::shared_ptr<WKWebView> view = std::make_shared<WKWebView>();
    view->navigationDelegate = delegate_;
    view->loadFileURL(file, file);
    ASSERT_TRUE(dispatch::RunLoop::main().runUntil(hasChildProcess));
    if (release) {
      view.reset();
    } else {
      view->stopLoading();
    }
    EXPECT_TRUE(dispatch::RunLoop::main().runUntil([] { return !hasChildProcess(); }));
  }
  internal::setPdfReaderProgramForTesting({});
  EXPECT_TRUE(delegate_->events.empty());
  // The loading queue is free again.
  load(file, file);
  ASSERT_EQ(delegate_->events.size(), 1u);
  EXPECT_EQ(delegate_->events[0].kind, "finish");
}

// The reading process gets nothing of the host's environment, where a host may keep its tenant
// secret and cipher key (this test process holds its cipher key there, and a marked secret).
TEST_F(WebViewTest, TheReadingProcessStartsWithAnEmptyEnvironment) {
  ASSERT_EQ(::setenv("TALVEX_TENANT_SECRET", "marked-tenant-secret", 1), 0);
  ASSERT_NE(std::getenv("TALVEX_CIPHER_KEY"), nullptr);
  IdlePipe document;
  std::atomic<bool> cancelled{false};
  std::thread reading([&] { internal::readPdfInWorker(document.input(), WKWebView::maximumFileSize, cancelled); });
  const pid_t reader = runningReader(::getpid());
  std::string environment = "<unread>";
  if (reader > 0) {
    std::ifstream in("/proc/" + std::to_string(reader) + "/environ", std::ios::binary);
    if (in) environment.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  cancelled = true;
  reading.join();
  ::unsetenv("TALVEX_TENANT_SECRET");
  ASSERT_GT(reader, 0) << "no reader started";
  // Named, never shown: the values are what must not leak.
  std::string names;
  std::istringstream entries(environment);
  for (std::string entry; std::getline(entries, entry, '\0');) names += ' ' + entry.substr(0, entry.find('='));
  EXPECT_TRUE(environment.empty()) << "the reader got:" << names;
}

// A host killed while a document is read leaves no reader working on: the reader ends with the
// process that started it, and one that finds another parent than the one it was told of ends
// at once.
TEST_F(WebViewTest, TheReadingProcessEndsWithItsParent) {
  IdlePipe document;
  const std::string program =
      fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "libexec" / "talvex" / "talvex-pdf-reader";
  ASSERT_TRUE(fs::exists(program)) << program;
  // A stand-in host, started afresh (no copy of this multithreaded process): it starts the reader
  // as the framework does, naming itself its parent, with the document on the reader's input.
  char* hostArguments[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                           const_cast<char*>("\"$0\" 1073741824 20 1024 $$ <&3 3<&- & wait"),
                           const_cast<char*>(program.c_str()), nullptr};
  char* noEnvironment[] = {nullptr};
  posix_spawn_file_actions_t hostActions;
  ASSERT_EQ(::posix_spawn_file_actions_init(&hostActions), 0);
  ::posix_spawn_file_actions_adddup2(&hostActions, document.input(), 3);
  pid_t host = -1;
  const int spawned = ::posix_spawn(&host, "/bin/sh", &hostActions, nullptr, hostArguments, noEnvironment);
  ::posix_spawn_file_actions_destroy(&hostActions);
  ASSERT_EQ(spawned, 0);
  const pid_t reader = runningReader(host);
  ::kill(host, SIGKILL);
  ::waitpid(host, nullptr, 0);
  ASSERT_GT(reader, 0) << "no reader started";
  EXPECT_TRUE(dispatch::RunLoop::main().runUntil([&] { return ended(reader); }, std::chrono::seconds(20)))
      << "the reader " << reader << " outlived its parent";

  // Told of a parent that is not its own (this process's parent in place of this process).
  const std::string parent = std::to_string(::getppid());
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("1073741824"),   const_cast<char*>("20"),
                  const_cast<char*>("1024"),          const_cast<char*>(parent.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  ASSERT_EQ(::posix_spawn_file_actions_init(&actions), 0);
  ::posix_spawn_file_actions_adddup2(&actions, document.input(), STDIN_FILENO);
  pid_t stray = -1;
  ASSERT_EQ(::posix_spawn(&stray, program.c_str(), &actions, nullptr, argv, noEnvironment), 0);
  ::posix_spawn_file_actions_destroy(&actions);
  int status = -1;
  EXPECT_TRUE(dispatch::RunLoop::main().runUntil([&] { return ::waitpid(stray, &status, WNOHANG) == stray; },
                                                 std::chrono::seconds(20)));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  if (!WIFEXITED(status)) {
    ::kill(stray, SIGKILL);
    ::waitpid(stray, nullptr, 0);
  }
}

}  // namespace
}  // namespace platform::ui::testing
